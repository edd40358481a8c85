#pragma once
// For tests of forms that build their widgets at their first showing: a form
// kind as a table cell (how to make one, how to build it), the text of a
// label found by name, and the start every dialog test makes.
#include <QLabel>
#include <QMetaType>
#include <QString>
#include <memory>

#include "common/forms/base_form.h"
#include "common/ucomon.h"
#include "support/test_env.h"

struct TLazy_Form {
    TBaseForm *(*make)();
    void (*build)(TBaseForm *);
};

template <class F> TBaseForm *Make_Lazy_Form() { return new F(); }

template <class F> void Build_Lazy_Form(TBaseForm *f) { static_cast<F *>(f)->Ensure_Built(); }

template <class F> TLazy_Form Lazy() { return {&Make_Lazy_Form<F>, &Build_Lazy_Form<F>}; }

inline QString Label_Text(const QWidget *form, const char *name)
{
    const auto *l = form->findChild<QLabel *>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// A program folder of the test's own, edition 16, and a parameters form that
// opens on a new configuration.
inline std::unique_ptr<TempProgramDir> Start_Dialog_Test()
{
    auto dir = std::make_unique<TempProgramDir>();
    Device_Type = 16;
    ParGen_File.clear();
    return dir;
}

Q_DECLARE_METATYPE(TLazy_Form)
