#pragma once
// The on-screen keyboard of 104 keys: picks one key (mode 1) or up to six keys in the order
// chosen (mode 2). The caller fills doc.PickedKey for mode 1; after OK the choice is in
// doc.PickedKey, or doc.PickedKeys with doc.PickedCount, as HWCodes.
#include "app/skin/SkinWindow.h"

class ConfigDocument;

namespace qv {

class MoraDialogVirtual : public skin::SkinWindow {
    Q_OBJECT
public:
    static constexpr int kSingleKey = 1;
    static constexpr int kCombination = 2;

    MoraDialogVirtual(ConfigDocument& doc, int mode, skin::SkinImages images, QWidget* parent = nullptr);

    // Creates the window, runs it through the platform services; the modal result.
    static int Run(ConfigDocument& doc, int mode, QWidget* owner);

    int Mode() const { return mode_; }
    // The text the result box shows for the current choice.
    QString ResultText() const;
    void Click(int id) { ClickItem(id); }
    // Clicks the key item carrying this HWCode.
    void ClickKey(int hw);
    void DoubleClickKey(int hw);

protected:
    void OnItemClicked(const skin::SkinItem& item) override;
    void OnItemDoubleClicked(const skin::SkinItem& item) override;
    void BeforePaint() override;

private:
    static bool IsKey(int id);
    skin::SkinItem* KeyItem(int hw);

    int mode_;
};

}  // namespace qv
