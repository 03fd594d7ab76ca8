/*
 * Paints the program icon at run time on a transparent 32 by 32 pixmap: a white page with blue
 * text lines and a red quill with a black tip.
 */
#include "summarizer/gui/Icon.h"

#include <QPainter>
#include <QPixmap>

namespace summarizer {

QIcon QuilletIcon() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(5, 2, 19, 27);
  painter.setPen(Qt::darkBlue);
  // Rows 7 to 19 reach x 21; rows 22 and 25 stop at x 15, drawing a short last line.
  for (int y = 7; y <= 25; y += 3) painter.drawLine(8, y, y < 22 ? 21 : 15, y);
  // The quill, lying across the page's corner.
  painter.setPen(QPen(Qt::darkRed, 3));
  painter.drawLine(29, 4, 17, 24);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(17, 24, 15, 28);
  return QIcon(picture);
}

}  // namespace summarizer
