/*
 * Gathers every subsystem's menu commands into one CommandTable by passing the same table to each
 * add function in turn, then returns the filled table by value.
 */
#include "app/ProgramCommands.h"

#include "app/UtilityWindows.h"
#include "backup/ui/BackupCommands.h"
#include "catalogue/ui/CatalogueCommands.h"
#include "entries/ui/EntriesCommands.h"
#include "fees/ui/FeesCommands.h"
#include "judges/ui/JudgesCommands.h"
#include "judging/ui/JudgingCommands.h"
#include "labels/ui/LabelWindows.h"
#include "labels/ui/LabelsCommands.h"
#include "mail/ui/MailCommands.h"
#include "numbering/ui/NumberingCommands.h"
#include "reports/ui/ReportsCommands.h"
#include "results/ui/ResultsCommands.h"
#include "setup/ui/SetupCommands.h"
#include "transfer/ui/TransferCommands.h"

namespace bw {

CommandTable programCommands()
{
    CommandTable t;
    addSetupCommands(t);
    addEntriesCommands(t);
    addNumberingCommands(t);
    addJudgingCommands(t);
    addCatalogueCommands(t);
    // The judges commands are handed the judge-labels window opener from the labels subsystem; no
    // other add function here is given anything beyond the table.
    addJudgesCommands(t, openJudgeLabelsWindow);
    addReportsCommands(t);
    addFeesCommands(t);
    addResultsCommands(t);
    addMailCommands(t);
    addLabelsCommands(t);
    addTransferCommands(t);
    addBackupCommands(t);
    addUtilityCommands(t);
    return t;
}

} // namespace bw
