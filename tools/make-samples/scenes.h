// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// One function per sample picture, each drawing its subject at 480 x 360, always the same.
QImage drawAdamRiesMuseum();
QImage drawAzureWindow();
QImage drawBasiliusKathedrale();
QImage drawBurgKriebstein();
QImage drawDelphi();
QImage drawDresdenZwinger();
QImage drawFelsendom();
QImage drawFoto();
QImage drawHausDesLehrers();
QImage drawHiroshimaMemorial();
QImage drawKreidefelsen();
QImage drawMeteora();
QImage drawSpaghettimonster();
QImage drawTajMahal();
