#pragma once

// Splits a PDF file into several, each with some of its pages, in order: the PDF of many
// short documents printed as one job becomes the PDF of each document. Every part
// carries the objects its pages use (contents, resources, the fonts with their embedded
// subsets) and nothing else; the document information is copied into each. Written for
// the plain PDF files the program's printer writes (a cross-reference table, no object
// streams, no incremental updates).

#include <string>
#include <vector>

namespace bw::print {

// The parts, one per entry of pagesPerPart (which must add up to the file's pages, each
// at least 1); empty when the file is not one this can split.
std::vector<std::string> splitPdfPages(const std::string& pdf, const std::vector<int>& pagesPerPart);

} // namespace bw::print
