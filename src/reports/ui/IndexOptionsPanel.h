#pragma once

#include <QWidget>

#include "reports/ExhibitorIndex.h"

class QLineEdit;

namespace bw {

class OptionChoice;

// The options of the exhibitor index, as both index windows show them: the printed
// version (booklet or full page) and the preview, each with the options it reads.
class IndexOptionsPanel : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Booklet, FullPage, Preview };
    explicit IndexOptionsPanel(Mode mode, QWidget* parent = nullptr);

    IndexOptions options() const;

    QLineEdit* startPage() const { return startPage_; }
    OptionChoice* style() const { return style_; }

private:
    Mode mode_;
    QLineEdit* startPage_ = nullptr;
    OptionChoice* armbands_;
    OptionChoice* bold_ = nullptr;
    OptionChoice* club_;
    OptionChoice* date_;
    OptionChoice* eachPage_ = nullptr;
    OptionChoice* caps_;
    OptionChoice* side_ = nullptr;
    OptionChoice* phones_ = nullptr;
    OptionChoice* style_;
};

} // namespace bw
