// The registration statement as the workflow runs it (MasterID an integer, Serial a text), on the
// seeded database with the controllers of owners 1 and 3 and a removed one present.
#include "SeededDatabase.h"
#include "registration/RegistrationStatements.h"

#include <QtTest>

namespace {

data::Statement registering(qint64 masterId, const QString &serial)
{
    return {{registration::registrationStatement()},
            {{QStringLiteral("MasterID"), masterId}, {QStringLiteral("Serial"), serial}}};
}

} // namespace

class RegistrationStatementsTest : public seed::StatementFixture {
    Q_OBJECT

private slots:

    void registrationGivesTheControllerToTheOwner_data()
    {
        seed::addStatementColumns();
        const auto execute = seed::Run::Execute;
        QTest::newRow("a new serial number joins owner 1")
            << registering(1, QStringLiteral("A1B2C3D4E5F6")) << execute
            << "select SerialNo, Serial, MasterID, ModelCODE, WritingDateTime from "
               "ControllerInfo where ControllerID > 15"
            << QString() << QStringList{"A1B2C3D4E5F6|A1B2C3D4E5F6|1|RZ410|2024-05-10 12:00:00"};
        // The removed controller is taken over by owner 3; owner 1's controllers stay his.
        QTest::newRow("a removed controller joins owner 3")
            << registering(3, QStringLiteral("SN0014")) << execute
            << "select MasterID, count(*) as N from ControllerInfo group by MasterID "
               "order by MasterID"
            << QString() << QStringList{"1|13", "3|2"};
    }
    void registrationGivesTheControllerToTheOwner() { seed::verifyStatementRow(connection()); }
};

QTEST_GUILESS_MAIN(RegistrationStatementsTest)
#include "tst_statements.moc"
