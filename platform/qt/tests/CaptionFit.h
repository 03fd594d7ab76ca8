// Whether a control shows its whole caption: the caption's advance at the control's font
// against the room its style leaves for the text beside the indicator, frame and margins,
// and the control inside its parent. Shared by both programs' window tests.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

namespace fixtures {

namespace captionfit {

// The widgets' own style options, as they paint with them.
struct GroupBoxOptions : QGroupBox {
  using QGroupBox::initStyleOption;
};
struct CheckBoxOptions : QCheckBox {
  using QCheckBox::initStyleOption;
};
struct PushButtonOptions : QPushButton {
  using QPushButton::initStyleOption;
};

}  // namespace captionfit

// The caption, the width it needs and the room the control's style gives it (pixels).
struct CaptionRoom {
  QString caption;
  int needed = 0;
  int room = -1;  // -1: not a captioned control
};

inline CaptionRoom MeasureCaption(const QWidget& control) {
  const QFontMetrics metrics(control.font());
  QStyle* style = control.style();
  if (auto* label = qobject_cast<const QLabel*>(&control)) {
    return {label->text(), metrics.horizontalAdvance(label->text()),
            label->contentsRect().width() - 2 * label->margin()};
  }
  if (auto* box = qobject_cast<const QCheckBox*>(&control)) {
    QStyleOptionButton option;
    (box->*&captionfit::CheckBoxOptions::initStyleOption)(&option);
    const QRect text = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    return {box->text(), metrics.horizontalAdvance(box->text()),
            text.intersected(box->rect()).width()};
  }
  if (auto* button = qobject_cast<const QPushButton*>(&control)) {
    QStyleOptionButton option;
    (button->*&captionfit::PushButtonOptions::initStyleOption)(&option);
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    return {button->text(), metrics.horizontalAdvance(button->text()),
            contents.intersected(button->rect()).width() - margin};
  }
  if (auto* group = qobject_cast<const QGroupBox*>(&control)) {
    QStyleOptionGroupBox option;
    (group->*&captionfit::GroupBoxOptions::initStyleOption)(&option);
    const QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The style starts the caption at its label's left and draws it unclipped.
    return {group->title(), metrics.horizontalAdvance(group->title()),
            group->rect().right() + 1 - label.left()};
  }
  if (auto* window = qobject_cast<const QMdiSubWindow*>(&control)) {
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);  // the active window's, the wider
    const QFontMetrics titleMetrics(titleFont);
    QStyleOptionTitleBar option;
    option.initFrom(window);
    option.text = window->windowTitle();
    option.titleBarFlags = window->windowFlags();
    option.titleBarState = window->windowState();
    option.subControls = QStyle::SC_All;
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
    option.rect = QRect(0, 0, window->width(), height);
    const QMdiSubWindow* subWindow = window;
    const QRect label =
        style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, subWindow);
    return {window->windowTitle(), titleMetrics.horizontalAdvance(window->windowTitle()),
            label.intersected(option.rect).width()};
  }
  return {};
}

// Empty when `control` holds its whole caption and lies inside its parent; else what is
// wrong.
inline QString CaptionProblem(const QWidget& control) {
  const CaptionRoom room = MeasureCaption(control);
  if (room.room < 0) return control.objectName() + " has no caption";
  if (room.room < room.needed) {
    return QString("\"%1\" needs %2 pixels, has %3")
        .arg(room.caption)
        .arg(room.needed)
        .arg(room.room);
  }
  const QWidget* parent = control.parentWidget();
  if (parent && !parent->rect().contains(control.geometry())) {
    return QString("%1 at (%2,%3 %4x%5) leaves its parent of %6x%7")
        .arg(control.objectName())
        .arg(control.x())
        .arg(control.y())
        .arg(control.width())
        .arg(control.height())
        .arg(parent->width())
        .arg(parent->height());
  }
  return {};
}

}  // namespace fixtures
