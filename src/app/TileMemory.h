#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <array>

namespace app {

// Per-tile memory, indexed by the tile number 1..12 (element 0 is unused). The detail screen
// reads it for the tile that was clicked; it lives as long as the console.
struct TileMemory {
    template <typename T> using PerTile = std::array<T, 13>;

    PerTile<qint32> SlotControllerID{};
    PerTile<double> SlotHighTemp{};
    PerTile<double> SlotLowTemp{};
    PerTile<double> SlotSetTemp{};
    PerTile<bool> SlotDefrostMode{};
    PerTile<bool> SlotDefrostState{};
    PerTile<bool> SlotAlarm{};
    // Counts the strips were last laid out for; -1 = not yet laid out.
    PerTile<qint32> SlotInCount;
    PerTile<qint32> SlotOutCount;

    TileMemory()
    {
        SlotInCount.fill(-1);
        SlotOutCount.fill(-1);
    }
};

} // namespace app

namespace app {

// What a filled tile shows, as the detail screen copies it when the tile is clicked: the texts
// and lamp colours on the tile, and the last set point it showed as a number.
struct TileFace {
    QString name;              // TextMainNName
    QString temperatureLabel;  // TextMainNTempL
    QString setPointLabel;     // TextMainNSetTempL
    QString model;             // TextMainNModel
    QString temperature;       // TextMainNTemp, may read "OFF" or an error text
    QString lastSetPointText;  // the "0.0" text last shown as a number in TextMainNSetTemp
    std::array<QString, 5> inputNames;  // TextMainNRTopC1..5
    std::array<QString, 5> outputNames; // TextMainNRClientC1..5
    std::array<QColor, 5> inputLamps;   // CircleMainNRTopC1..5
    std::array<QColor, 5> outputLamps;  // CircleMainNRClientC1..5
    std::array<Qt::Alignment, 5> outputAlignment; // LayoutMainNRClientC1..5, see below
};

// The five places of an output cell in its strip, from the far left to the far right, as a
// TileFace alignment: the edge places carry Qt::AlignAbsolute beside their side.
inline Qt::Alignment tileFaceAlignment(int place /* 0..4 */)
{
    switch (place) {
    case 0:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case 1:
        return Qt::AlignLeft;
    case 3:
        return Qt::AlignRight;
    case 4:
        return Qt::AlignRight | Qt::AlignAbsolute;
    default:
        return Qt::AlignHCenter;
    }
}

} // namespace app
