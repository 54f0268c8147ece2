#pragma once

// The open show of the report tests (show 12 of KCC, slot 2) with the secretary set up,
// a few classes, and helpers for judge assignments.

#include "support/OpenShowTest.h"
#include "data/IniFile.h"
#include "print/RecordingCanvas.h"

namespace bwtest {

class ReportsTest : public OpenShowTest {
protected:
    void SetUp() override
    {
        OpenShowTest::SetUp();
        bw::IniFile ini(m.SettingsPath());
        ini.writeString("SecretaryInfo", "Name", "Ann Sec");
        ini.writeString("SecretaryInfo", "Address1", "1 Lane");
        ini.writeString("SecretaryInfo", "Address2", "Town");
        ini.writeString("SecretaryInfo", "Zip", "AB1 2CD");
        ini.writeString("SecretaryInfo", "Phone", "0123");
        ini.writeString("SecretaryInfo", "Email", "sec@club.example");
        ini.save();
        addClass(2, "Puppy Dog", "Breed", "B1");
        addClass(5, "Open Dog", "Breed", "B1");
        addClass(7, "Veteran Bitch", "Breed", "B1");
        addClass(999, "Not For Competition", "Breed", "NFC");
    }

    void assignJudge(const std::string& name, bool juniors = false, bool deleted = false)
    {
        m.Open_ShwJudges("KCC", "00012");
        m.ShwJudges.append();
        m.ShwJudges.setField("fullname", name);
        m.ShwJudges.setFieldBool("juniors", juniors);
        m.ShwJudges.post();
        if (deleted) m.ShwJudges.deleteRecord();
    }

    // Every text drawn on every page, in drawing order.
    static std::vector<std::string> drawn(const bw::print::RecordingCanvas& c)
    {
        std::vector<std::string> out;
        for (const auto& op : c.ops())
            if (op.kind == bw::print::CanvasOp::Text) out.push_back(op.text);
        return out;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& s)
    {
        return std::find(texts.begin(), texts.end(), s) != texts.end();
    }
};

} // namespace bwtest
