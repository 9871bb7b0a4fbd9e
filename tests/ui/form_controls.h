// The calculator window's controls as a test reaches them: by their object
// names, which are the window's designer names. A name the window no longer
// has fails the test that asked for it.
#pragma once

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/credit_label.h"
#include "ui/radio_group.h"

namespace vaporin::testing_support {

// The control of `form` named `name`, failing the test when there is none.
template <class Control>
Control* ControlNamed(const QWidget& form, const char* name) {
  Control* control = form.findChild<Control*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << "no control named " << name;
  return control;
}

struct FormControls {
  FormControls() = default;
  explicit FormControls(const QWidget& form)
      : tessaro_b(ControlNamed<ui::ClickableLabel>(form, "tessaro_b")),
        tessaro_f(ControlNamed<ui::ClickableLabel>(form, "tessaro_f")),
        SI(ControlNamed<ui::RadioGroup>(form, "SI")),
        CAL(ControlNamed<QPushButton>(form, "CAL")),
        AC(ControlNamed<QPushButton>(form, "AC")),
        CB(ControlNamed<QPushButton>(form, "CB")),
        OFF(ControlNamed<QPushButton>(form, "OFF")),
        Button1(ControlNamed<QPushButton>(form, "Button1")),
        GroupBox2(ControlNamed<QGroupBox>(form, "GroupBox2")),
        DisTop(ControlNamed<QCheckBox>(form, "DisTop")),
        GroupBox1(ControlNamed<QGroupBox>(form, "GroupBox1")),
        Label2(ControlNamed<QLabel>(form, "Label2")),
        Label3(ControlNamed<QLabel>(form, "Label3")),
        Label4(ControlNamed<QLabel>(form, "Label4")),
        Label5(ControlNamed<QLabel>(form, "Label5")),
        Label7(ControlNamed<QLabel>(form, "Label7")),
        Label6(ControlNamed<QLabel>(form, "Label6")),
        DB(ControlNamed<QLineEdit>(form, "DB")),
        RH(ControlNamed<QLineEdit>(form, "RH")),
        X(ControlNamed<QLineEdit>(form, "X")),
        H(ControlNamed<QLineEdit>(form, "H")),
        WB(ControlNamed<QLineEdit>(form, "WB")),
        V(ControlNamed<QLineEdit>(form, "V")) {}

  ui::ClickableLabel* tessaro_b = nullptr;
  ui::ClickableLabel* tessaro_f = nullptr;
  ui::RadioGroup* SI = nullptr;
  QPushButton* CAL = nullptr;
  QPushButton* AC = nullptr;
  QPushButton* CB = nullptr;
  QPushButton* OFF = nullptr;
  QPushButton* Button1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QCheckBox* DisTop = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* DB = nullptr;
  QLineEdit* RH = nullptr;
  QLineEdit* X = nullptr;
  QLineEdit* H = nullptr;
  QLineEdit* WB = nullptr;
  QLineEdit* V = nullptr;
};

}  // namespace vaporin::testing_support
