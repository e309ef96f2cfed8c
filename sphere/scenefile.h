// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/viewstate.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// A lesson kept in a file (".velunor"): one scene or several in order, each a view's state with
// a title and a note. The file is UTF-8 JSON:
//
//   {"format": "velunor-scene", "version": 1, "scenes": [{
//       "title": "…", "note": "…",
//       "picture": {"sample": "puz74"}                         a sample the program carries
//               or {"file": "photos/a.jpg", "sha256": "…"}     a file, relative to the scene
//               or {"file": "a.jpg", "sha256": "…", "embedded": "<base64>"}   the file's bytes
//       "motion": {"shift": [h, v], "slide": [re, im], "turn": [w, x, y, z], "lift": F,
//                  "moved": true},
//       "keep-aspect": false,
//       "overlays": ["grid", "polar", "labels"], "high-contrast": false,
//       "pins": [[re, im], …],
//       "curves": [{"kind": "segment" | "line" | "circle" | "polygon" | "freehand" | "half-plane"
//                           | "grid" | "polar-grid",
//                   "points": [[re, im], …], "radius": R, "lines": N, "filled": true}, …],
//       "fixed-points": false, "flow": {"a": [re, im], "b": …, "c": …, "d": …},
//       "typed-map": {"way": "coefficients" | "points" | "formula", "fields": ["…", … 11]},
//       "function": {"text": "z^2", "mode": "pull-back" | "phase" | "phase-contours",
//                    "palette": "hues" | "colour-blind-safe", "t": 0.5,
//                    "repeat": "once" | "tile" | "mirror"},
//       "right-pane": "picture" | "plane"}]}
//
// Numbers are written in the fewest digits that read back to the same double. A file is read
// whole or not at all: what is malformed, of a later major version, or beyond the limits below
// is refused with a Failure that says what. Fields this reader does not know are kept, and
// written again when the lesson is saved; so are those of a later minor version
// ("minor-version"), which the reader reports.

// The picture of a scene, as the file names it: a sample, or a file (its path as written, the
// SHA-256 of its bytes in hex, and the bytes themselves where the scene carries them).
struct ScenePicture
{
    QString sample;
    QString file;
    QByteArray sha256;
    QByteArray embedded;
    bool operator==(const ScenePicture &) const = default;
};

struct Scene
{
    QString title;
    QString note;
    ScenePicture picture;
    // Everything else the view shows (its picture, title and source are not part of it).
    ViewState state;
    QJsonObject kept; // the scene as read, with the fields this reader does not know
};

struct Lesson
{
    QList<Scene> scenes;
    int minorVersion = 0; // above formatMinorVersion: written by a later program
    QJsonObject kept;

    static constexpr int formatVersion = 1;
    static constexpr int formatMinorVersion = 0;
};

// The limits of a file this reader takes on.
inline constexpr qint64 maxSceneFileBytes = 64 << 20; // an embedded picture included
inline constexpr int maxScenes = 1000;
inline constexpr int maxSceneTextLength = 10000; // a title or a note, in characters
inline constexpr int maxSceneCurves = 100;       // drawn curves in a scene (see curves.h)

// Reads a lesson from the file's bytes, or throws a Failure that says what is wrong.
Lesson readLesson(const QByteArray &content);
// The bytes of the file that holds the lesson: what readLesson reads back to the same lesson,
// and, read and written again, the same bytes.
QByteArray writtenLesson(const Lesson &lesson);

// The scene of a view's state, its picture named as the state has it: a sample, or the file
// (see pathInScene) with the SHA-256 of its bytes, and its bytes where they are given (or where
// a scene carried them before).
Scene sceneOf(const ViewState &state, const QString &sceneFolder, const QByteArray &sha256, const QByteArray &embedded);
// A picture file's path as a scene in sceneFolder names it: relative to the folder where it lies
// within it, else whole (and whole for no folder: a lesson not yet saved).
QString pathInScene(const QString &fileName, const QString &sceneFolder);
// The SHA-256 of bytes, in hex.
QByteArray sha256Of(const QByteArray &bytes);
