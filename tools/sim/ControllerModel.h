#pragma once

#include <QList>
#include <QString>

struct sqlite3;

namespace sim {

// What each output of a model drives, found from the model's default output names.
enum class OutputRole {
    None,
    Compressor,
    SecondStage,
    Defrost,
    Fan,
    CondenserFan,
    Alarm,
    Light,
    Heater
};

// One model of the catalogue as the simulator needs it.
struct ControllerModel {
    QString code;
    int inCount = 0;
    int outCount = 0;
    double setLow = -50.0;
    double setHigh = 50.0;
    QList<OutputRole> roles; // one per output, outCount entries

    bool has(OutputRole role) const { return roles.contains(role); }
    bool heats() const { return has(OutputRole::Heater); }
    bool cools() const { return has(OutputRole::Compressor); }
    // The five models that report their defrost state; only they run defrost cycles.
    bool reportsDefrost() const;
};

OutputRole roleOfOutput(const QString &name);

// The catalogue of the embedded database (Model table), in code order.
QList<ControllerModel> loadModels(sqlite3 *db);

} // namespace sim
