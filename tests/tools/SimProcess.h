#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Runs tarvine-sim as the tests' peer and stops it with SIGTERM at the end of the test.
class SimProcess {
public:
    SimProcess() { m_process.setProcessChannelMode(QProcess::SeparateChannels); }
    ~SimProcess() { stop(); }

    QProcess &process() { return m_process; }

    void start(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(TARVINE_SIM_PATH), arguments);
        QVERIFY2(m_process.waitForStarted(5000), qPrintable(m_process.errorString()));
    }

    // Runs to the end and returns the exit code (-1 when it did not end in time).
    int run(const QStringList &arguments, int timeoutMs = 60000)
    {
        m_process.start(QStringLiteral(TARVINE_SIM_PATH), arguments);
        if (!m_process.waitForFinished(timeoutMs))
            return -1;
        m_output += m_process.readAllStandardOutput();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    // Reads standard output until a line matches; returns the first capture.
    QString waitForLine(const QRegularExpression &pattern, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            const auto match = pattern.match(QString::fromUtf8(m_output));
            if (match.hasMatch())
                return match.captured(1);
            if (m_process.state() == QProcess::NotRunning)
                break;
            m_process.waitForReadyRead(100);
            m_output += m_process.readAllStandardOutput();
        }
        return {};
    }

    QByteArray output()
    {
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }

    // SIGTERM, then the exit code of a clean stop (-1 when it had to be killed).
    int stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitCode();
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(1000);
            return -1;
        }
        m_output += m_process.readAllStandardOutput();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};
