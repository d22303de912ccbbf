#pragma once
// Formatted numeric edit with units: filters the keys its format allows,
// rewrites the text in its format on Enter or on leaving, range-checks it,
// and converts between the value the program holds (base unit) and the text
// the user sees (display unit). FmtEditLabel beside it shows the unit and
// pops up the list of units.
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QVariant>

#include "units/number_text.h"
#include "units/unit_system.h"
#include "units/units.h"

namespace velmora::gui {

class FmtEditLabel;

class CustomEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CustomEdit(QWidget* parent = nullptr);
    ~CustomEdit() override;

    double RangeLo() const { return rangeLo_; }
    double RangeHi() const { return rangeHi_; }
    void SetRangeLo(double v) { rangeLo_ = v; }
    void SetRangeHi(double v) { rangeHi_ = v; }
    void SetRange(double lo, double hi) { rangeLo_ = lo; rangeHi_ = hi; }

    UnitsType unitsType() const { return unitsType_; }
    void SetUnitsType(UnitsType t);
    int UnitsValue() const { return unitsValue_; }
    void SetUnitsValue(int index);
    int UnitsBase() const { return unitsBase_; }
    void SetUnitsBase(int index);
    QLabel* UnitsLabel() const { return unitsLabel_; }

    // The unit system (see UnitSystemSetting): the field shows the unit it
    // is given in SI and its type's IP unit in IP, and remembers the unit
    // last shown in each system, so that switching back restores it.
    // SetUnitsValue sets the unit of the system shown.
    UnitSystem ShownSystem() const { return shownSystem_; }
    void ShowInSystem(UnitSystem system);
    // The unit in a system: the one shown, the one remembered, or the
    // system's default for the field.
    int UnitsValueIn(UnitSystem system) const;
    // Remembers a unit for a system that is not shown (for the shown one,
    // the same as SetUnitsValue).
    void SetUnitsValueIn(UnitSystem system, int index);
    // The field's own SI unit, which Reset Field Units returns to.
    int DefaultUnits() const { return defaultUnits_; }
    void SetDefaultUnits(int index) { defaultUnits_ = ClampUnitsIndex(unitsType_, index); }
    // Forgets the unit chosen in the shown system.
    void ResetUnits();
    void SetUnitsLabel(QLabel* label);

    FormatType formatType() const { return formatType_; }
    void SetFormatType(FormatType t) { formatType_ = t; }
    int SigDigs() const { return sigDigs_; }
    void SetSigDigs(int d) { sigDigs_ = d; }
    QString FormatStr() const { return formatStr_; }
    void SetFormatStr(const QString& f);

    double Factor() const { return factor_; }
    double Offset() const { return offset_; }
    int Decimals() const { return decimals_; }

    // The value in the base unit: a number, or text for pair and string
    // formats (and the raw text when it does not convert).
    QVariant Value() const;
    // The text the value is read from: what was typed, while the field shows
    // it formatted; else the field's text.
    QString EnteredText() const;
    // Writes the value in the base unit; no validation, not marked modified.
    void SetValue(const QVariant& v);

    // Validates, raises the exit event (unless the text was refused) and
    // clears the modified flag.
    void CommitAndExit();

    bool Modified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }
    QString TextAtEntry() const { return textAtEntry_; }

    virtual bool CanModifyText() { return true; }
    virtual void RestoreText();
    virtual bool FormatText(const QString& text);
    virtual void SignalError();
    // False when the text was refused (a value outside the range): the field
    // takes back the value it held, keeps the focus and says why.
    virtual bool ValidateText();
    // Why the last text was refused ("Barometer: 140 kPa is outside 60 to 130 kPa").
    QString RefusalText() const { return refusal_; }
    void ApplyUnits();

signals:
    void exited(velmora::gui::CustomEdit* sender);
    // A typed character the field cannot take, or a value outside its range,
    // in words naming the field.
    void entryRefused(const QString& message);
    void unitsEdited(velmora::gui::CustomEdit* sender);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool IsValidChar(QChar c);

private:
    void refuseCharacter(QChar c);
    void watchUnitSystem();
    void writeValue(const QVariant& v);
    UnitSystem shownSystem_ = UnitSystem::SI;
    // The value last written by SetValue and its text: while the text is
    // unchanged, a change of units converts the value, not its rounding.
    QVariant setValue_;
    QString setText_;
    int chosenUnits_[kUnitSystemCount] = {-1, -1};  // by system; -1: none remembered
    int defaultUnits_ = 0;
    friend class FmtEditLabel;
    double rangeLo_ = 0, rangeHi_ = 0;
    UnitsType unitsType_ = utNone;
    int unitsValue_ = 0, unitsBase_ = 0;
    double factor_ = 1, offset_ = 0;
    QPointer<QLabel> unitsLabel_;
    int decimals_ = 0;
    FormatType formatType_ = ft_Fixed;
    int sigDigs_ = 5;
    QString formatStr_ = "%0.1f";
    QString textAtEntry_;
    // What was typed, kept while the field shows it rounded to its format:
    // the value is the one typed, not the one shown.
    QString typedText_;
    QString formattedText_;
    QString refusal_;
    bool modified_ = false;
    bool refocusing_ = false;  // focus given back after a rejected value
};

class FmtEdit : public CustomEdit {
    Q_OBJECT
public:
    using CustomEdit::CustomEdit;
};

class FmtEditLabel : public QLabel {
    Q_OBJECT
public:
    explicit FmtEditLabel(QWidget* parent = nullptr);
    ~FmtEditLabel() override;

    const QList<QPointer<CustomEdit>>& Edits() const { return edits_; }
    // What choosing a unit in the pop-up does: every linked edit, in the
    // order linked, takes the index and raises its units-edited event.
    void ChooseUnits(int index);
    // Pops the units list up at the mouse; returns the index chosen.
    int PopupUnits();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    friend class CustomEdit;
    void link(CustomEdit* e);
    void unlink(CustomEdit* e);
    QList<QPointer<CustomEdit>> edits_;
};

}  // namespace velmora::gui
