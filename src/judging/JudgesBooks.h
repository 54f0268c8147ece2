#pragma once

// The judges' books: for each judge in each ring, the judge's classes in running order,
// each with its number, name and count, the exhibit numbers entered in it in catalogue
// order with a box beside each to mark an absentee, boxes for the placings and a line
// for the judge's signature. A class that does not fit on a page goes on to the next
// under its heading again.

#include <map>
#include <string>
#include <vector>

#include "judging/JudgingPlan.h"
#include "judging/JudgingSchedule.h"
#include "print/Canvas.h"

namespace bw {
class Tdmod;
}

namespace bw::judging {

inline constexpr const char* kPlacingLabels[] = {"1st", "2nd", "3rd", "Reserve", "VHC"};

struct BookClass {
    int number = 0;
    std::string name;
    int count = 0;
    double start = 0;                     // estimated, minutes after midnight
    std::vector<std::string> exhibits;    // exhibit numbers in catalogue order
};

struct Book {
    int judge = 0;
    std::string judgeName;
    std::string day;
    int ring = 0;
    std::vector<BookClass> classes;       // running order
};

// The books of the plan, one per judge and ring on each day, in the order the judge's
// first class comes in the running order; only the books of one judge when judge > 0.
// exhibits gives each class's exhibit numbers in catalogue order.
std::vector<Book> judgesBooks(const Plan& plan, const std::map<int, std::vector<std::string>>& exhibits, int judge = 0);

// The exhibit numbers of every class from the open show's catalogue as the last build
// left it (main entries, then the dogs also entered, each by exhibit number).
std::map<int, std::vector<std::string>> catalogueExhibits(Tdmod& m);

// judgesBooks over the open show's catalogue.
std::vector<Book> judgesBooks(Tdmod& m, const Plan& plan, int judge = 0);

// Prints the books, each starting on a new page; returns the pages printed (0: the
// device failed).
int printJudgesBooks(print::Canvas& canvas, const std::vector<Book>& books, const ShowTitles& titles,
                     print::PaperSize paper);

} // namespace bw::judging
