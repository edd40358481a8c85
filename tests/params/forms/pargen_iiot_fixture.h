#pragma once
// The IIoT panels of the parameters form as their test programs drive them:
// a form of one edition over a fresh configuration folder, and its controls
// set by name.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/lang_texts.h"
#include "common/platform.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel.h"
#include "params/forms/pargen_test_files.h"
#include "support/test_env.h"

class ParGen_IIoT_Fixture {
protected:
    void start()
    {
        dir_ = new TempProgramDir;
        pargen_test::Open_Test_Project();
    }
    void finish()
    {
        Set_File_Dialog_Handler({});
        delete form_;
        form_ = nullptr;
        delete dir_;
        dir_ = nullptr;
        Device_Type = 16;
    }
    TFParGen *make(int edition)
    {
        delete form_;
        Device_Type = edition;
        form_ = new TFParGen;
        return form_;
    }
    template <class T> T *w(const QString &name) { return form_->findChild<T *>(name); }
    void ok() { w<QToolButton>("Btn_OK")->click(); }
    // "name=value": edits take the text, boxes "1"/"0", lists an item text or
    // an index. False, with a warning naming it, when a control is not there.
    [[nodiscard]] bool apply(const QStringList &changes)
    {
        for (const QString &c : changes) {
            const QString name = c.section('=', 0, 0), value = c.section('=', 1);
            if (auto *e = w<QLineEdit>(name)) {
                e->setText(value);
            } else if (auto *b = w<QCheckBox>(name)) {
                if (b->isChecked() != (value == "1"))
                    b->click();
            } else if (auto *l = w<QComboBox>(name)) {
                const int i = l->findText(value);
                l->setCurrentIndex(i >= 0 ? i : value.toInt());
            } else {
                qWarning("no control %s", qPrintable(name));
                return false;
            }
        }
        return true;
    }
    TempProgramDir *dir_ = nullptr;
    TFParGen *form_ = nullptr;
};
