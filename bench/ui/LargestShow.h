#pragma once

// The sample club with the largest show (25,000 entries, 903 classes) that the printing
// benchmarks share: made once under DATA_FOLDER/labels and opened as the program opens it.

#include <filesystem>
#include <iostream>
#include <string>

#include "LargestClub.h"
#include "data/Tdmod.h"
#include "entries/ShowLifecycle.h"

namespace bwbench {

inline bool openLargestShow(bw::Tdmod& m, const std::filesystem::path& dataFolder, const char* program)
{
    const std::filesystem::path root = dataFolder / "labels";
    makeLargestClubOnce(root, 25000);
    m.dmodCreate(root.string());
    const std::string show = m.Get_LastShow();
    if (bw::Open_ExistingShow(m, show) != bw::OpenShowResult::Opened) {
        std::cerr << program << ": cannot open " << show << "\n";
        return false;
    }
    return true;
}

} // namespace bwbench
