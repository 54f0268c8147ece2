#pragma once

// The sample club of the largest shows, shared by the benchmarks that work on it: a show
// of 25,000 entries in 903 classes beside a dog master of the given size. Made once in
// its folder and reused by later runs, as the other generated tables are.

#include <filesystem>

#include "sample/SampleClub.h"

namespace bwbench {

inline void makeLargestClubOnce(const std::filesystem::path& root, int dogs = 100000)
{
    if (std::filesystem::exists(root / "gendefs.ini")) return;
    bw::sample::SampleOptions options;
    options.dogs = dogs;
    options.entries = 25000;
    options.classes = 903;
    bw::sample::makeSampleClub(root.string(), options);
}

} // namespace bwbench
