#pragma once

#include "print/qt/ListingWindow.h"

#include <string>

class QPushButton;

namespace xbase {
class Table;
}

namespace bw {

class DmodSources;
class Tdmod;

// The class code list: the class library ("All") or the open show's classes ("Show").
class TClassListForm : public print::ListingWindow {
    Q_OBJECT
public:
    // In show mode the classes of the given show, by default the open show.
    TClassListForm(Tdmod& m, DmodSources& sources, bool showMode, QWidget* parent = nullptr, std::string clubId = {},
                   int showNum = 0);
    QPushButton* deletesButton() const { return deletes_; }
    void toggleDeletes();

private:
    void updateDeletesCaption();
    xbase::Table& listed() const;

    Tdmod& m_;
    DmodSources& sources_;
    bool showMode_;
    QPushButton* deletes_;
};

} // namespace bw
