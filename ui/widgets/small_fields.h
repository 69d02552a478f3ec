// Small helpers the added windows share for their fields.
#pragma once

#include <QLatin1Char>
#include <QLineEdit>
#include <QString>

#include "platform/format_settings.h"

namespace nj {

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

}  // namespace nj
