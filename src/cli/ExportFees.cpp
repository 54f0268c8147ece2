// brindlewick-cli export fees: the fees, payments and balances of a show as a spreadsheet.
#include "cli/Command.h"
#include "cli/Export.h"

#include "fees/FeesReport.h"

namespace bwcli {

int exportFees(bw::Tdmod& m, const std::string& outPath, std::ostream& out)
{
    const int n = bw::Export_Fees(m, outPath);
    out << "Exported the fees of " << n << (n == 1 ? " exhibitor" : " exhibitors") << " to " << outPath << "\n";
    return kExitOk;
}

} // namespace bwcli
