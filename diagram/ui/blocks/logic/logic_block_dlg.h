// LogicBlockDlg: what the logic and dynamic blocks' dialogs add to the block dialog frame: an OK
// check that may name a parameter whose value from before "确定" comes back (the integrator's k,
// the transfer function's gain and sampling time, a cyclic timer's field), and a group of radio
// buttons whose chosen index is a parameter.
#pragma once

#include "diagram/blocks/logic/logic_rules.h"
#include "diagram/ui/blocks/block_dialog.h"

#include <span>
#include <string_view>

namespace dcs::diagram {

class LogicBlockDlg : public CBlockDlg {
    Q_OBJECT
public:
    using CBlockDlg::CBlockDlg;

    void accept() override;

protected:
    // The dialog's check on the values read; the default is the common block-number check.
    virtual LogicCheck CheckValues();
    // Called before the controls are read: remember what a refusal may put back.
    virtual void Remember() {}
    // Puts back the remembered value of the field.
    virtual void PutBack(LogicField) {}

    // Lists "DI1:", "DI2:", ... ("combo<firstId + i>") of the first `count` digital inputs.
    void DigitalInputLists(FieldGrid& grid, int firstId, int count);

    // A group box of radio buttons ("radio<id>", one per item, in this order); the index of the
    // checked one is `member`.
    void RadioGroup(const QString& title, std::span<const int> ids, std::span<const std::string_view> items,
                    int& member, int columns = 3);

private:
    CheckResult Check() final;
    void Restore(RestoreField field) final;
    LogicField m_pending = LogicField::None;
};

} // namespace dcs::diagram
