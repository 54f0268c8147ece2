#pragma once

// Splits a PDF file into several, each with some of its pages, in order: the PDF of many
// short documents printed as one job becomes the PDF of each document. Every part
// carries the objects its pages use (contents, resources, the fonts with their embedded
// subsets) and nothing else; the document information is copied into each.

#include <string>
#include <vector>

namespace bw::print {

// The parts, one per entry of pagesPerPart (which must add up to the file's pages, each
// at least 1); empty when the file cannot be read or the pages do not add up.
std::vector<std::string> splitPdfPages(const std::string& pdf, const std::vector<int>& pagesPerPart);

} // namespace bw::print
