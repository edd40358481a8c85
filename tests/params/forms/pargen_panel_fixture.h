#pragma once
// The Modbus, BACnet, CAN-family and serial panels of the parameters form as
// their test programs drive them: a form of one edition over a fresh
// configuration folder, its controls set by name, and the check of one row
// of settings.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel.h"
#include "params/pargen_check_fieldbus.h"
#include "params/pargen_document.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace pargen_panel_test {

// A form of one edition over a fresh configuration folder.
struct Fixture {
    TempProgramDir dir;
    std::unique_ptr<TFParGen> form;

    explicit Fixture(int edition)
    {
        Device_Type = edition;
        Project_Path = dir.path();
        ParGen_File = dir.path() + QStringLiteral("/ParGen.xml");
        form = std::make_unique<TFParGen>();
    }
    // Opens the form on the file (or the new-file values when there is none).
    void show() { form->FormShow(); }

    template <class T> T *w(const QString &name) const
    {
        T *x = form->findChild<T *>(name);
        if (!x)
            qWarning("no widget %s", qPrintable(name));
        return x;
    }
    // Sets a control by its kind: edit text, combo index, check box "1"/"0".
    void set(const QString &name, const QString &value) const
    {
        if (auto *e = form->findChild<QLineEdit *>(name))
            e->setText(value);
        else if (auto *c = form->findChild<QComboBox *>(name))
            c->setCurrentIndex(value.toInt());
        else if (auto *b = form->findChild<QCheckBox *>(name)) {
            b->setChecked(value == QLatin1String("1"));
            form->On_Click(b);
        } else
            qFatal("no control %s", qPrintable(name));
    }
    // "Name=value;Name=value".
    void set_all(const QString &settings) const
    {
        for (const QString &pair : settings.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            set(pair.left(eq), pair.mid(eq + 1));
        }
    }
    ParGen_Elements elements() const { return form->Elements(); }
};

inline QString joined(const ParGen_Elements &els, const QString &prefix_a, const QString &prefix_b = QString())
{
    QStringList out;
    for (const ParGen_Element &e : els)
        if (e.name.startsWith(prefix_a) && (prefix_b.isEmpty() || !e.name.startsWith(prefix_b)))
            out << e.name + QLatin1Char('=') + e.value;
    return out.join(QLatin1Char(';'));
}

// Opens a new configuration of the edition, OK (the defaults pass), opens it
// again, makes the settings and presses OK: the text `id` is shown and the
// file stays as it was, or (id 0) nothing is shown and the file holds what
// was typed.
inline void Check_Settings(int edition, const QString &settings, int id)
{
    Fixture fx(edition);
    fx.show();
    {
        MessageRecorder quiet;
        fx.form->Btn_OKClick(); // the defaults pass and give the file to compare with
        QVERIFY(quiet.texts().isEmpty());
    }
    const QByteArray before = Read_Test_File(ParGen_File);
    fx.show();
    fx.set_all(settings);

    MessageRecorder messages;
    fx.form->Btn_OKClick();
    if (id == 0) {
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('|')));
        // What was typed is written as typed.
        ParGen_Reader r;
        QVERIFY(r.Load(ParGen_File));
        for (const ParGen_Element &e : fx.elements())
            QCOMPARE(r.Text(e.name, QStringLiteral("<missing>")), e.value);
    } else {
        QCOMPARE(messages.texts(), QStringList{LT(id)});
        QVERIFY(!LT(id).isEmpty());
        QCOMPARE(Read_Test_File(ParGen_File), before);
    }
}

// A table of such checks: its columns (edition, settings, expected text id;
// 0 = passes), a row of it, and the check of the current row.
inline void Check_Columns()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("id");
}

inline void Check_Row(const char *name, int edition, const char *settings, int id)
{
    QTest::newRow(name) << edition << QString::fromLatin1(settings) << id;
}

inline void Check_Current_Row()
{
    QFETCH(int, edition);
    QFETCH(QString, settings);
    QFETCH(int, id);
    Check_Settings(edition, settings, id);
}

} // namespace pargen_panel_test
