// Small helpers the added windows share for their fields: the windows' font, a number field of
// a fixed width, its starting text, a button that opens a menu, and the note that says why
// nothing is computed.
#pragma once

#include <QFont>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include "platform/format_settings.h"

namespace nj {

// Liberation Sans at 12 px (a sans serif where it is missing) for the window and its fields.
inline void UseWindowFont(QWidget& window) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  window.setFont(font);
}

// A line edit of a fixed width holding `text`.
inline QLineEdit* SmallEdit(const QString& text, int width, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setFixedWidth(width);
  return edit;
}

// A starting text of a number field ("0.05") in the current decimal separator.
inline QString NumberText(const char* text) {
  QString result = QString::fromUtf8(text);
  result.replace(QLatin1Char('.'), QString::fromStdString(DecimalSeparator()));
  return result;
}

// A button showing `text` that opens its menu (empty, button->menu()) when pressed.
inline QToolButton* NewMenuButton(const QString& text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setMenu(new QMenu(button));
  return button;
}

// The window's note (why nothing is computed, what was cancelled): wrapped, in the windows'
// attention colour.
inline QLabel* NewNoteLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: #a03000;"));
  return label;
}

}  // namespace nj
