#pragma once

#include "ControllerModel.h"

#include <QString>
#include <array>
#include <optional>
#include <random>

namespace sim {

// What a controller reports at one moment.
struct Reading {
    double temp = 0.0; // one decimal
    double setTemp = 0.0;
    std::array<bool, 5> inputs{};
    std::array<bool, 5> outputs{};
    bool power = true;
    bool defrostState = false;
    bool defrostMode = false; // manual defrost
    QString err;              // "001": sensor error
};

// A cold room (or a warm cabinet, or a plain thermometer) and the controller that runs it:
// the temperature drifts towards the ambient air, faster while the door is open; the compressor
// pulls it down with a hysteresis above the set point (a second stage further up), a heater pushes
// it up for heating models; defrost models stop cooling for a defrost cycle every few hours and on
// a manual request. Faults replace what the sensor reads without touching the room itself.
class ThermalModel {
public:
    ThermalModel(ControllerModel model, double setTemp, double temp, quint32 seed);

    const ControllerModel &model() const { return m_model; }

    // Moves the room on by `seconds`; `hour` is the local hour of day (doors open more by day).
    void advance(double seconds, int hour);
    Reading reading() const;

    double temperature() const { return m_temp; }
    void setTemperature(double temp) { m_temp = temp; }
    double setTemp() const { return m_setTemp; }
    void setSetTemp(double setTemp);
    void setLimits(double low, double high);
    bool power() const { return m_power; }
    void setPower(bool on);
    bool defrosting() const { return m_defrost; }
    void startDefrost(bool manual);
    void stopDefrost();

    // Faults: a fixed reading in place of the room's temperature, a sensor error.
    void setOverride(std::optional<double> temp) { m_override = temp; }
    void setSensorError(bool on) { m_sensorError = on; }
    bool sensorError() const { return m_sensorError; }

private:
    void step(double minutes, int hour);
    double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }

    ControllerModel m_model;
    std::mt19937 m_random;
    double m_setTemp;
    double m_temp;
    double m_low = -100.0;
    double m_high = 100.0;
    double m_ambient;
    double m_noise = 0.0;
    bool m_power = true;
    bool m_compressor = false;
    bool m_stage2 = false;
    bool m_heater = false;
    bool m_defrost = false;
    bool m_defrostManual = false;
    double m_defrostMinutes = 0.0;
    double m_nextDefrostMinutes;
    double m_doorMinutes = 0.0; // still open for this long
    std::optional<double> m_override;
    bool m_sensorError = false;
};

} // namespace sim
