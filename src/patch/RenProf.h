#pragma once

// "Rename Profile": a new name of at most 16 characters (it may be empty).

#include "widgets/DialogButtons.h"

class QLineEdit;

namespace lumora {

class TfmGetProfName final : public TSmallDialog {
    Q_OBJECT

public:
    explicit TfmGetProfName(QWidget* parent = nullptr);

    // True only after OK.
    bool result() const { return m_result; }
    QString name() const;
    QLineEdit* edit1() const { return m_edit1; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit1 = nullptr;
    bool m_result = false;
};

} // namespace lumora
