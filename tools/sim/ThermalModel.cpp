/*
 * Simulates a controlled room's temperature in minutes of simulated time. advance cuts the elapsed
 * time into slices of at most half a minute. Each step opens doors at random, runs the defrost
 * schedule and the on/off control of compressor, second stage and heater, then moves the
 * temperature by the resulting rate. reading rounds the state to tenths and maps it onto the
 * model's inputs and outputs.
 */
#include "ThermalModel.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// E.g. with ambient 25 and the room at 5, 0.004 × 20 makes the room 0.08 degrees a minute warmer,
// and six times that with a door open.
constexpr double LeakPerMinute = 0.004; // share of the gap to the ambient air closed a minute
constexpr double DoorLeakFactor = 6.0;
constexpr double CoolingPerMinute = 0.45; // degrees a minute while the compressor runs
constexpr double StagePerMinute = 0.3;
constexpr double HeatingPerMinute = 0.6;
constexpr double DefrostPerMinute = 0.5;
constexpr double CoolingDifferential = 2.0;
constexpr double HeatingDifferential = 3.0;
constexpr double DefrostMaxMinutes = 20.0;
constexpr double DefrostEndAbove = 3.0; // degrees above the set point that end a defrost early
constexpr double DefrostEveryMinutes = 360.0;
constexpr double MaxStepMinutes = 0.5;

double roundedToTenth(double value)
{
    return std::round(value * 10.0) / 10.0;
}

} // namespace

ThermalModel::ThermalModel(ControllerModel model, double setTemp, double temp, quint32 seed)
    : m_model(std::move(model)), m_random(seed), m_setTemp(setTemp), m_temp(temp),
      m_ambient(m_model.heats()         ? 20.0
                : m_model.outCount == 0 ? 21.0
                                        : 25.0)
{
    // Defrost cycles of a fleet are spread over the day.
    m_nextDefrostMinutes = chance() * DefrostEveryMinutes;
}

void ThermalModel::setSetTemp(double setTemp)
{
    m_setTemp = setTemp;
}

void ThermalModel::setLimits(double low, double high)
{
    m_low = low;
    m_high = high;
}

void ThermalModel::setPower(bool on)
{
    m_power = on;
    if (!on)
        stopDefrost();
}

void ThermalModel::startDefrost(bool manual)
{
    if (!m_power || !m_model.reportsDefrost())
        return;
    m_defrost = true;
    m_defrostManual = manual;
    m_defrostMinutes = 0.0;
}

void ThermalModel::stopDefrost()
{
    m_defrost = false;
    m_defrostManual = false;
    // The next automatic defrost comes 360 × (0.9 + 0.2 × chance()) minutes later, e.g. 360
    // minutes for a chance of 0.5.
    m_nextDefrostMinutes = DefrostEveryMinutes * (0.9 + 0.2 * chance());
}

void ThermalModel::advance(double seconds, int hour)
{
    double minutes = seconds / 60.0;
    // Slices keep the control loop fine-grained: 90 seconds runs as three 0.5-minute steps, and a
    // 3-second tick as one 0.05-minute step.
    while (minutes > 1e-9) {
        const double slice = std::min(minutes, MaxStepMinutes);
        step(slice, hour);
        minutes -= slice;
    }
    // Measurement noise is drawn once per advance, so readings taken between two advances agree.
    m_noise = std::normal_distribution<double>(0.0, 0.05)(m_random);
}

void ThermalModel::step(double minutes, int hour)
{
    // Doors: a few openings an hour by day, rarely at night, each half a minute to three.
    if (m_doorMinutes > 0.0) {
        m_doorMinutes -= minutes;
    } else {
        const bool day = hour >= 7 && hour < 20;
        // The opening chance scales with the slice length: a 0.5-minute slice by day gives 0.015.
        if (chance() < (day ? 0.03 : 0.004) * minutes)
            m_doorMinutes = 0.5 + 2.5 * chance();
    }
    const bool doorOpen = m_doorMinutes > 0.0;

    // Control.
    if (m_defrost) {
        m_defrostMinutes += minutes;
        // A defrost ends after 20 minutes or once the room is 3 degrees above the set point.
        if (m_defrostMinutes >= DefrostMaxMinutes || m_temp >= m_setTemp + DefrostEndAbove)
            stopDefrost();
    } else if (m_power && m_model.reportsDefrost()) {
        m_nextDefrostMinutes -= minutes;
        if (m_nextDefrostMinutes <= 0.0)
            startDefrost(false);
    }
    if (!m_power || m_defrost) {
        m_compressor = m_stage2 = m_heater = false;
    } else {
        // Hysteresis, e.g. with a set point of 4: the compressor goes on above 6 and off at 4 or
        // below, and in between it keeps its state.
        if (m_model.cools()) {
            if (m_temp > m_setTemp + CoolingDifferential)
                m_compressor = true;
            else if (m_temp <= m_setTemp)
                m_compressor = false;
            // With a set point of 4, the second stage starts above 8 and, once on, stays on while
            // the room is above 6.
            m_stage2 = m_model.has(OutputRole::SecondStage) &&
                       (m_temp > m_setTemp + 2 * CoolingDifferential ||
                        (m_stage2 && m_temp > m_setTemp + CoolingDifferential));
        }
        if (m_model.heats()) {
            // The heater goes on below the set point minus 3 and off at the set point.
            if (m_temp < m_setTemp - HeatingDifferential)
                m_heater = true;
            else if (m_temp >= m_setTemp)
                m_heater = false;
        }
    }

    // The room.
    double rate = LeakPerMinute * (m_ambient - m_temp) * (doorOpen ? DoorLeakFactor : 1.0);
    if (m_compressor)
        rate -= CoolingPerMinute;
    if (m_stage2)
        rate -= StagePerMinute;
    if (m_heater)
        rate += HeatingPerMinute;
    if (m_defrost)
        rate += DefrostPerMinute;
    // Replaces all the above: the room drifts 5% a minute towards ambient minus
    // 3·cos((hour−4)π/12), which with ambient 21 is 18 at hour 4 and 24 at hour 16.
    if (m_model.outCount == 0) // a plain thermometer in a room that follows the day
        rate = 0.05 * (m_ambient - 3.0 * std::cos((hour - 4) * M_PI / 12.0) - m_temp);
    m_temp += rate * minutes;
}

Reading ThermalModel::reading() const
{
    Reading r;
    // An override value, when present, replaces the simulated temperature and its noise.
    r.temp = roundedToTenth(m_override.value_or(m_temp + m_noise));
    r.setTemp = roundedToTenth(m_setTemp);
    r.power = m_power;
    r.defrostState = m_model.reportsDefrost() && m_defrost;
    r.defrostMode = r.defrostState && m_defrostManual;
    r.err = m_sensorError ? QStringLiteral("001") : QString();
    const int inCount = std::min(m_model.inCount, 5);
    // At most five inputs are reported; the first follows the door and the second the power.
    if (inCount > 0)
        r.inputs[0] = m_doorMinutes > 0.0;
    if (inCount > 1)
        r.inputs[1] = m_power;
    // Compared after rounding, so the alarm output agrees with the reported temperature.
    const bool alarm = m_sensorError || r.temp > m_high || r.temp < m_low;
    // Outputs follow the model's role list in order; Compressor and CondenserFan share the
    // compressor's state.
    for (int k = 0; k < m_model.roles.size(); ++k) {
        bool on = false;
        switch (m_model.roles[k]) {
        case OutputRole::Compressor:
        case OutputRole::CondenserFan:
            on = m_compressor;
            break;
        case OutputRole::SecondStage:
            on = m_stage2;
            break;
        case OutputRole::Defrost:
            on = m_defrost;
            break;
        case OutputRole::Fan:
            on = m_power && !m_defrost;
            break;
        case OutputRole::Alarm:
            on = m_power && alarm;
            break;
        case OutputRole::Light:
            on = m_power && m_doorMinutes > 0.0;
            break;
        case OutputRole::Heater:
            on = m_heater;
            break;
        case OutputRole::None:
            break;
        }
        r.outputs[size_t(k)] = on;
    }
    return r;
}

} // namespace sim
