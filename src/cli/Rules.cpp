// brindlewick-cli rules: the club's class rules, which dog may enter which class.
#include "cli/Command.h"
#include "cli/ShowCommand.h"

#include <fstream>
#include <sstream>

#include "backup/Backup.h"
#include "data/DataRoot.h"
#include "data/Tdmod.h"
#include "eligibility/ClassRules.h"

namespace bwcli {

// runRules reads --data, --use and --export, starts the data module read-only unless --use is
// given, and then either replaces the club's class rules or reads them back. A --use name is first
// looked for among the shipped rule sets and only then read as a file; parse problems or an empty
// set stop before Write_ClassRules, so the stored rules stay as they were. Without --use the
// rules, as CSV, go to out or to the --export file. Any std::exception ends the command with
// kExitFailed and its message.
const char* const kRulesHelp =
    "The club's class rules: for each kind of class (Puppy, Junior, Veteran, ...) the\n"
    "words of the class names it covers, the ages in calendar months a dog may have on\n"
    "the day the rule names, the titles that keep a dog out or that it needs, whether\n"
    "it must be bred by its owner, and the kind an over-age dog is offered instead. The\n"
    "entry window, the import and check apply them. Without --use or --export the rules\n"
    "are printed as CSV (nothing when the club has none: then nothing is checked).\n"
    "\n"
    "  --data DIR       the data folder\n"
    "  --use SET        replace the club's rules with a rule set: uk-style, american-style\n"
    "                   or fci-style as they ship with the program, or a CSV file of the\n"
    "                   club's own (header kind,classes,min_months,max_months,age_on,sex,\n"
    "                   not_titles,titles,needs,transfer; age_on is show, before or\n"
    "                   closing; titles separated by ;)\n"
    "  --export FILE    write the club's rules as such a CSV file, to edit and --use again\n"
    "\n"
    "The rules are kept in userdata/classrul.dbf, which dBase tools can edit too.\n"
    "Exit status: 0 when done, 1 when a file could not be read or written (nothing is\n"
    "changed), 2 for a wrong command line.\n";

int runRules(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string dir, use, exportTo;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option without a following value falls to the unexpected branch, e.g. a trailing
        // "--use" alone.
        if (args[i] == "--data" && i + 1 < args.size()) dir = args[++i];
        else if (args[i] == "--use" && i + 1 < args.size()) use = args[++i];
        else if (args[i] == "--export" && i + 1 < args.size()) exportTo = args[++i];
        else {
            err << "brindlewick-cli rules: unexpected " << args[i] << "\n"
                << "usage: brindlewick-cli rules --data DIR [--use SET|FILE.csv] [--export FILE.csv]\n";
            return kExitUsage;
        }
    }
    if (dir.empty()) {
        err << "usage: brindlewick-cli rules --data DIR [--use SET|FILE.csv] [--export FILE.csv]\n";
        return kExitUsage;
    }
    try {
        StreamPrompter prompter(err);
        bw::Tdmod m;
        m.setPrompter(&prompter);
        // Only --use writes into the data folder; printing and --export leave it read-only, since
        // the export file lies outside the module.
        m.setReadOnly(use.empty());
        m.dmodCreate(bw::chooseDataRoot(dir));
        if (!use.empty()) {
            // Backups are kept only on this writing path, after the module has started on the data
            // root.
            bw::keepBackups(m);
            std::string text;
            // A shipped rule-set name wins over a file of the same name in the current folder.
            if (const bw::ShippedRuleSet* shipped = bw::findShippedRuleSet(use)) {
                text = shipped->csv;
            } else {
                std::ifstream in(use, std::ios::binary);
                if (!in) {
                    err << "brindlewick-cli rules: " << use << " is neither a rule set of the program (uk-style, "
                        << "american-style, fci-style) nor a file that can be read\n";
                    return kExitFailed;
                }
                std::ostringstream s;
                s << in.rdbuf();
                text = s.str();
            }
            std::vector<std::string> problems;
            const bw::RuleSet rules = bw::parseRuleSet(text, problems);
            for (const std::string& p : problems) err << "brindlewick-cli rules: " << use << ": " << p << "\n";
            // Problems or an empty set both refuse the change; an empty set with no problem gets
            // its own line so the refusal has a reason.
            if (!problems.empty() || rules.empty()) {
                if (rules.empty() && problems.empty()) err << "brindlewick-cli rules: " << use << " holds no rule\n";
                err << "brindlewick-cli rules: the club's rules were not changed.\n";
                return kExitFailed;
            }
            bw::Write_ClassRules(m, rules);
            out << rules.rules.size() << " class rules taken from " << use << ".\n";
            return kExitOk;
        }
        // When both --use and --export are given, --use returns above, so nothing is exported.
        const std::string csv = bw::ruleSetCsv(bw::Read_ClassRules(m));
        if (exportTo.empty()) {
            out << csv;
            return kExitOk;
        }
        // trunc replaces an existing file; an unopenable path leaves the stream failed, which the
        // flush test below catches, giving kExitFailed.
        std::ofstream file(exportTo, std::ios::binary | std::ios::trunc);
        file << csv;
        if (!file.flush()) {
            err << "brindlewick-cli rules: cannot write " << exportTo << "\n";
            return kExitFailed;
        }
        out << "The club's class rules written to " << exportTo << ".\n";
        return kExitOk;
    } catch (const std::exception& e) {
        err << "brindlewick-cli rules: " << e.what() << "\n";
        return kExitFailed;
    }
}

} // namespace bwcli
