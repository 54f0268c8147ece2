// Speed of the main window itself on the largest show: each action driven through the real
// window offscreen, the time to paint what it changed included (the window's pending
// paints are delivered before the clock stops).
//
//   windowbench DATA_FOLDER
//
// Makes (once) under DATA_FOLDER/window the sample club with a show of 25,000 entries,
// 100,000 dogs and 903 classes, and works on a fresh copy of it in DATA_FOLDER/window-run
// each run, so that the entries it adds never pile up. Prints:
//   gui_open_show_ms      Open Existing Show on the largest show until the first entry is
//                         on screen; median of 5
//   gui_next_ms           the navigator's Next; median of 101
//   gui_index_switch_ms   a choice of the Index menu (cycling through every order);
//                         median of 24
//   gui_find_ms           Find by the last name in the Last Name order; median of 31
//   gui_add_save_ms       Add, then (the typing not timed) Save of a new entry of a new
//                         dog; median of 11
//   gui_grid_open_ms      View > Grid Format: the grid window over every entry built,
//                         filled and painted; median of 5
// BW_BENCH_PAINTS=1 also prints on stderr how many widgets each figure painted.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "BenchTiming.h"
#include "LargestClub.h"
#include "app/TBrindlewickMainForm.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/ui/DmodSources.h"
#include "entries/ui/EntryPanel.h"
#include "entries/ui/TShowGridForm1.h"
#include "widgets/RecordMaintenance.h"

namespace fs = std::filesystem;

namespace {

// Answers the find questions from a queue; every other question as the default button.
class BenchPrompter : public bw::SilentPrompter {
public:
    std::deque<std::string> answers;
    std::optional<std::string> Ask_Text(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override
    {
        if (answers.empty()) return std::nullopt;
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> Ask_Open_File(const bw::FileRequest&) override { return std::nullopt; }
};

// Delivers what the action left to do: posted events and the paints of what it changed.
void settle()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

template <class F>
double timedOnScreen(F&& action)
{
    return bwbench::timed([&] {
        action();
        settle();
    });
}

// Counts the widgets painted, to show that the figures include painting.
struct PaintCounter : QObject {
    long paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};
PaintCounter* paintCounter = nullptr;

void print(const char* name, double ms)
{
    std::printf("%s: %.1f ms\n", name, ms);
    if (qEnvironmentVariableIsSet("BW_BENCH_PAINTS")) std::fprintf(stderr, "  %s: %ld widgets painted\n", name, paintCounter->paints);
    paintCounter->paints = 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: windowbench DATA_FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QApplication app(qargc, argv);
    PaintCounter counter;
    paintCounter = &counter;
    app.installEventFilter(&counter);

    const fs::path pristine = fs::path(argv[1]) / "window";
    bwbench::makeLargestClubOnce(pristine);
    const fs::path root = fs::path(argv[1]) / "window-run";
    fs::remove_all(root);
    fs::copy(pristine, root, fs::copy_options::recursive);

    bw::Tdmod m;
    BenchPrompter prompter;
    m.setPrompter(&prompter);
    m.dmodCreate(root.string());
    bw::DmodSources sources(m);
    bw::TBrindlewickMainForm w(m, sources);
    w.resize(1100, 800);
    w.show();
    settle();
    const std::string show = m.Get_LastShow();
    bw::RecordMaintenance& rm = *w.records();
    counter.paints = 0;

    const double open = bwbench::median(5, [&] {
        if (w.showOpen()) {
            w.CloseShowClick();
            settle();
        }
        return timedOnScreen([&] {
            if (!w.openShow(show)) {
                std::cerr << "windowbench: cannot open " << show << "\n";
                std::exit(1);
            }
        });
    });
    print("gui_open_show_ms", open);

    rm.orderActions()[0]->trigger();   // Last Name
    rm.firstAction()->trigger();
    settle();
    print("gui_next_ms", bwbench::median(101, [&] { return timedOnScreen([&] { rm.nextAction()->trigger(); }); }));

    size_t order = 0;
    print("gui_index_switch_ms", bwbench::median(24, [&] {
              order = (order + 1) % rm.orderActions().size();
              return timedOnScreen([&] { rm.orderActions()[order]->trigger(); });
          }));

    rm.orderActions()[0]->trigger();
    settle();
    // Last names of entries spread over the show, found one after another.
    std::vector<std::string> names;
    {
        xbase::Table& t = m.TzDbf1;
        const uint32_t count = t.recordCount();
        for (uint32_t r = 1; r <= count; r += count / 31 + 1) names.push_back(t.peek(t.fieldNumber("last"), r));
    }
    size_t next = 0;
    print("gui_find_ms", bwbench::median(int(names.size()), [&] {
              prompter.answers.push_back(names[next++ % names.size()]);
              return timedOnScreen([&] { rm.findAction()->trigger(); });
          }));

    bw::EntryPanel& panel = *w.entryPanel();
    int added = 0;
    print("gui_add_save_ms", bwbench::median(11, [&] {
              const double add = timedOnScreen([&] { rm.addAction()->trigger(); });
              panel.dogPick->setEditText(QString("Bench Dog %1").arg(++added));
              w.DogNameExit();
              panel.last->setText("Benchmark");
              emit panel.last->textEdited(panel.last->text());
              panel.classes->setText("1");
              emit panel.classes->textEdited(panel.classes->text());
              settle();
              return add + timedOnScreen([&] { rm.saveAction()->trigger(); });
          }));
    if (m.TzDbf1.state() != xbase::TableState::Browse) {
        std::cerr << "windowbench: the new entry was not saved\n";
        return 1;
    }

    print("gui_grid_open_ms", bwbench::median(5, [&] {
              std::unique_ptr<bw::TShowGridForm1> grid;
              const double ms = timedOnScreen([&] {
                  grid = std::make_unique<bw::TShowGridForm1>(m, sources.DataSource1, &w);
                  grid->resize(1000, 700);
                  grid->show();
              });
              grid->reject();
              grid.reset();
              settle();
              return ms;
          }));
    w.CloseShowClick();
    return 0;
}
