#pragma once
// Panels of the parameters form (TFParGen).
//
// How to add a panel
// ------------------
// 1. Core: put the panel's checks in src/params/pargen_check_<name>.{h,cpp}
//    as a function over ParGen_Values (element name -> text) that returns the
//    first failure (see pargen_checks.h). The panel's name ("CP_CAN"), its
//    caption id, the editions that show it and the editions that write its
//    group are already in src/params/pargen_editions.cpp.
// 2. GUI: derive a class from TParPanel in src/params/forms/pargen_panel_<name>.{h,cpp}.
//    In the constructor create the controls on Body() with the helpers below
//    (they set the object name, hook On_Change / On_Click / the "." key) and
//    Bind() each element in writing order with its new-file value and its
//    value for a missing element. Override Set_Lang (texts and hints),
//    RePosition (inner layout; end with Set_Height_From(lowest control)),
//    Check (call the core check on Values()), and Load / Load_New / Save only
//    where the bindings do not say it all.
// 3. Add one line to Create_ParGen_Panels() in src/params/forms/pargen_panels.cpp.
// 4. Texts: resources/texts/<first id>_params_<name>.tsv.
// 5. Tests: add the edition's expected element list to the table in
//    tests/params/forms/tst_pargen_form.cpp (newFileElements_data).
//
// The frame writes a panel's group, loads it and checks it only in the
// editions of the tables; checks run only while the panel is shown.
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "params/pargen_checks.h"
#include "params/pargen_document.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TFParGen;

// A collapsible panel of the panel group: a 24-pixel header with the caption,
// the body below it.
class TCategoryPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int Header_Height = 24;
    explicit TCategoryPanel(QWidget *parent);
    void setCaption(const QString &text);
    QString caption() const;
    QWidget *body() const { return body_; }
    // Height with the body open (the panel's own height rule).
    void setFullHeight(int h);
    int fullHeight() const { return full_height_; }
    bool collapsed() const { return collapsed_; }
    void setCollapsed(bool c);
    // The height it takes now (header only when collapsed).
    int currentHeight() const { return collapsed_ ? Header_Height : full_height_; }
signals:
    void heightChanged();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QLabel *header_;
    QWidget *body_;
    int full_height_ = 100;
    bool collapsed_ = false;
};

// A link in a panel (blue, underlined, hand cursor) that the keyboard
// reaches as one control: Tab and Shift+Tab pass it on as they do any other
// control, it draws a focus frame round its text, and Return, Enter or Space
// follow it as a click on the text does (linkActivated), once for each
// press (a key held down follows it once).
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget *parent);
    // Shows `text` as the link.
    void setLinkText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QString link_text_;
};

// How an element's text maps to its control.
enum class ParEnc {
    Edit,       // the edit's text as typed
    Check,      // "1" checked, "0" not
    ComboIndex, // selected index in decimal
    ComboText,  // selected item's text, "" when none
};

class TParPanel : public QObject {
    Q_OBJECT
public:
    TParPanel(TFParGen *form, const QString &name);
    ~TParPanel() override;

    QString Name() const { return name_; }
    TCategoryPanel *CP() const { return cp_; }
    QWidget *Body() const;
    TFParGen *Form() const { return form_; }

    virtual void Set_Lang() {}
    // Loads the panel's group from an existing file.
    virtual void Load(const ParGen_Reader &r, int edition);
    // Puts the new-file values into the controls.
    virtual void Load_New(int edition);
    // Appends the group's elements in writing order.
    virtual void Save(ParGen_Elements &out, int edition) const;
    // The panel's checks; the first failure.
    virtual ParGen_Failure Check(int edition) const;
    // Inner layout of the panel (shows, hides, places rows, sets the height).
    virtual void RePosition(int edition);
    // Element name -> the text it would be written with.
    virtual ParGen_Values Values() const;
    // The controls Tab reaches, in the order the panel reads: row by row from
    // the top, left to right in a row; the hidden ones after them.
    QList<QWidget *> Focus_Order() const;

protected:
    struct Binding {
        QString element;
        QWidget *w = nullptr;
        ParEnc enc = ParEnc::Edit;
        QString new_value;      // new configuration (index in decimal for ComboIndex)
        QString missing_value;  // element missing or unconvertible
        bool load = true;       // false: the control keeps what it holds when loading
        bool set_new = true;    // false: not set for a new configuration
        bool text_none_when_unknown = false; // ComboText: unknown text selects nothing
        bool check_numeric = false;          // Check: number of the text equal to 1
        std::function<bool(int edition)> load_if; // load only in these editions
    };
    Binding &Bind(const QString &element, QWidget *w, ParEnc enc, const QString &new_value,
                  const QString &missing_value);
    // Binds the four octets of `stem1`..`stem4` to E_<edit_stem>1..4.
    void Bind_Octets(const QString &element_stem, const QString &edit_stem, const QStringList &values);
    QList<Binding> &Bindings() { return bindings_; }
    const QList<Binding> &Bindings() const { return bindings_; }

    // Puts a text into the control. With `fallback` the text is a default:
    // a combo by text that lacks it selects the missing value's item or the first.
    static void Put(const Binding &b, const QString &text, bool fallback = false);
    static QString Get(const Binding &b);

    // Controls on Body(), named and wired to the form's handlers.
    QLabel *Label(const QString &name, int left, int top, int width = Label_Width);
    // A link placed as a label is.
    TLinkLabel *Link(const QString &name, int left, int top, int width);
    QLineEdit *Edit(const QString &name, int left, int top, int width, int max_length = 0);
    // An octet edit: three characters typed at most, "." moves to the next
    // octet of the edition's chains and is never typed.
    QLineEdit *Octet(const QString &name, int left, int top);
    // Four octet edits <stem>1..4 with "." labels between them.
    QList<QLineEdit *> Octet_Row(const QString &stem, int left, int top);
    QCheckBox *Check_Box(const QString &name, int left, int top, int width = Label_Width);
    QComboBox *Combo(const QString &name, int left, int top, int width, const QStringList &items = {});
    // Panel height: the control's top plus its height, plus 12, plus the header.
    void Set_Height_From(QWidget *lowest);

    template <class T> T *W(const QString &name) const { return Body()->findChild<T *>(name); }

public:
    // The one row grid of every panel: rows 28 pixels apart, labels (or a
    // check box in a label's place) at left 14 and 175 wide, value controls
    // at left 191 and 238 wide; an address row holds four 55-pixel octet
    // edits at 191, 252, 313 and 374 with "." labels between them; a check
    // box across the panel is 415 wide.
    static constexpr int Label_Left = 14;
    static constexpr int Label_Width = 175;
    static constexpr int Control_Left = 191;
    static constexpr int Control_Width = 238;
    static constexpr int Option_Width = 415;
    static constexpr int Row_Step = 28;
    static constexpr int Row_Height = 21;
    static constexpr int Octet_Width = 55;
    static constexpr int Octet_Step = 61;
    // An octet edit takes at most this many characters from the keyboard.
    static constexpr int Octet_Digits = 3;

protected:

private:
    TFParGen *form_;
    QString name_;
    TCategoryPanel *cp_;
    QList<Binding> bindings_;
};

// Creates every panel that exists (pargen_panels.cpp).
QList<TParPanel *> Create_ParGen_Panels(TFParGen *form);
