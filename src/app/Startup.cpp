#include "app/Startup.h"

#include <exception>

#include "data/IniFile.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"

namespace bw {

bool startDataModule(Tdmod& module, const std::string& dataRoot, Prompter& prompter)
{
    module.setPrompter(&prompter);
    try {
        module.dmodCreate(dataRoot);
        // A settings file read only in part is said once at the start: the program runs
        // on what could be read, and no setting is saved until the file is mended.
        if (const std::string problem = IniFile(module.SettingsPath()).problem(); !problem.empty())
            Show_Error(prompter, problem + " Until it is mended, settings changed in the program are not saved.");
        return true;
    } catch (const std::exception& e) {
        Show_Error(prompter, e.what());
        return false;
    }
}

} // namespace bw
