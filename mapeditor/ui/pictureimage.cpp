/*
 * Draws the held QImage unscaled from the top-left corner and passes mouse moves, presses and
 * left-button clicks to optional std::function handlers, each run through forms::RunHandler with
 * the control's window. A move, press or release with no handler set is ignored, so Qt hands it on
 * to the parent widget.
 */
#include "mapeditor/ui/pictureimage.h"

#include <QMouseEvent>
#include <QPainter>

#include "forms/accessibleroles.h"
#include "forms/handlers.h"

namespace qrl::mapui {

PictureImage::PictureImage(QWidget* parent, QSize emptySize) : QWidget(parent) {
  forms::ShowAsPicture(this);
  setMouseTracking(true);
  if (emptySize.isValid()) resize(emptySize);
}

void PictureImage::SetPicture(QImage picture, bool sizeToPicture) {
  Shown = std::move(picture);
  if (sizeToPicture && !Shown.isNull()) resize(Shown.size());
  update();
}

// update() only schedules a paint for the event loop, so changes made through the returned
// reference before control goes back to the loop are the ones painted.
QImage& PictureImage::EditPicture() {
  update();
  return Shown;
}

void PictureImage::paintEvent(QPaintEvent*) {
  if (Shown.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, Shown);
}

void PictureImage::mouseMoveEvent(QMouseEvent* event) {
  if (!OnMouseMove) return event->ignore();
  const QPoint at = event->position().toPoint();
  forms::RunHandler(window(), [&] { OnMouseMove(at.x(), at.y()); });
}

void PictureImage::mousePressEvent(QMouseEvent* event) {
  if (!OnMouseDown) return event->ignore();
  const QPoint at = event->position().toPoint();
  forms::RunHandler(window(), [&] { OnMouseDown(event->button(), at.x(), at.y()); });
}

void PictureImage::mouseReleaseEvent(QMouseEvent* event) {
  if (!OnClick) return event->ignore();
  // A release of another button, or one outside the control (a drag off it), is not ignored but
  // gives no click.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  forms::RunHandler(window(), [&] { OnClick(); });
}

}  // namespace qrl::mapui
