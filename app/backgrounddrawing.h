// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"
#include "sphere/viewstate.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <memory>

class PaintArea;
class QLabel;
class SphereProjector;

// Draws the views whose drawing can take long, a typed function's (any formula can be typed:
// a hundred complex powers take seconds), on a thread of its own, so that the window always
// answers. The newest request for a pane wins: one it overtakes stops at its next row, and its
// picture never shows. Until the new picture is ready the pane keeps the last one, with a quiet
// sign in its corner that it draws.
class BackgroundDrawing : public QObject
{
    Q_OBJECT

public:
    // Pixel loops compiled for set.
    BackgroundDrawing(InstructionSet set, QObject *parent = nullptr);
    ~BackgroundDrawing() override;

    // Draws the picture of a place for the state into the pane at a position, its size in
    // logical pixels at the pane's ratio of device pixels.
    void draw(PaintArea *pane, QPoint at, const ViewState &state, Place place, QSizeF size);
    // What is asked of the pane no longer: its request, if any, stops (a view drawn at once
    // takes its place).
    void cancel(PaintArea *pane);
    // Whether a pane's picture is being drawn.
    bool drawing() const { return !m_requests.isEmpty(); }

signals:
    // A drawing failed (out of memory): the message, to be shown once.
    void failed(const QString &message);
    // All pictures asked for are on their panes.
    void settled();

private:
    struct Request
    {
        std::shared_ptr<std::atomic<bool>> stopped;
        quint64 number;
        QPointer<QLabel> sign;
    };
    void finish(PaintArea *pane, quint64 number);

    InstructionSet m_set;
    std::unique_ptr<SphereProjector> m_projector; // used on the drawing thread alone
    QThreadPool m_thread;
    QHash<PaintArea *, Request> m_requests;
    quint64 m_next = 0;
};
