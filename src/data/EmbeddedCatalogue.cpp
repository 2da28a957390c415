/*
 * Seeds a new embedded database with a fixed catalogue of device models. models lists each model's
 * code, ID, input count and set range, up to five outputs with name, colour and position, and
 * detail rows of five output flags with a name. fillCatalogue turns that list into INSERT
 * statements for Model and ModelDetail and runs them in one call, but only when Model has no rows.
 * It then adds the version row when PC_VERSION is empty. Emptiness is tested with a one-row query
 * whose callback clears a flag.
 */
#include "data/EmbeddedCatalogue.h"

#include "data/EmbeddedDatabase.h"

#include <QString>
#include <QStringList>
#include <array>
#include <sqlite3.h>
#include <vector>

namespace data {

namespace {

// One output of a model, written into the K1 to K5 name, colour and index columns.
struct Output {
    const char *name;
    int colour; // 24-bit RGB
    int position;
};

struct Detail {
    // One flag per output slot, written to K1 to K5 of ModelDetail.
    std::array<int, 5> outputs;
    const char *name;
};

struct ModelEntry {
    const char *code;
    int modelId;
    int inCount;
    // Written to SetCountLow; setHigh goes to SetCountHigh.
    double setLow;
    double setHigh;
    std::vector<Output> outputs;
    std::vector<Detail> details;
};

// Colours shared by the outputs of several models.
constexpr int Compressor = 0x1E90FF;
constexpr int Defrost = 0xFF4500;
constexpr int Fan = 0x32CD32;
constexpr int AlarmLamp = 0xDC143C;
constexpr int Light = 0xFFD700;
constexpr int Heater = 0xFF8C00;
constexpr int Condenser = 0x20B2AA;

const std::vector<ModelEntry> &models()
{
    // Built once on first use, as a function-local static.
    static const std::vector<ModelEntry> list = {
        {"RZ410",
         410,
         2,
         -40.0,
         20.0,
         {{"압축기", Compressor, 1}, {"제상", Defrost, 2}, {"팬", Fan, 3}},
         {{{1, 0, 1, 0, 0}, "냉동 운전"},
          {{0, 1, 0, 0, 0}, "제상 운전"},
          {{0, 0, 1, 0, 0}, "송풍 운전"},
          {{0, 0, 0, 0, 0}, "운전 대기"}}},
        {"RZ520",
         520,
         3,
         -50.0,
         30.0,
         {{"압축기", Compressor, 1}, {"제상", Defrost, 2}, {"팬", Fan, 3}, {"경보", AlarmLamp, 4}},
         {{{1, 0, 1, 0, 0}, "냉동 운전"},
          {{0, 1, 0, 0, 0}, "제상 운전"},
          {{0, 0, 1, 0, 0}, "송풍 운전"},
          {{0, 0, 0, 0, 0}, "운전 대기"},
          {{1, 0, 1, 1, 0}, "냉동 운전 (경보)"}}},
        {"RZ610",
         610,
         2,
         -45.0,
         25.0,
         {{"압축기", Compressor, 1},
          {"제상히터", Defrost, 2},
          {"증발기팬", Fan, 3},
          {"응축기팬", Condenser, 4}},
         {{{1, 0, 1, 1, 0}, "냉동 운전"},
          {{0, 1, 0, 0, 0}, "제상 운전"},
          {{0, 0, 1, 0, 0}, "송풍 운전"},
          {{0, 0, 0, 0, 0}, "운전 대기"}}},
        {"RZ620",
         620,
         4,
         -45.0,
         25.0,
         {{"압축기", Compressor, 1},
          {"제상", Defrost, 2},
          {"팬", Fan, 3},
          {"조명", Light, 4},
          {"경보", AlarmLamp, 5}},
         {{{1, 0, 1, 0, 0}, "냉동 운전"},
          {{1, 0, 1, 1, 0}, "냉동 운전"},
          {{0, 1, 0, 0, 0}, "제상 운전"},
          {{0, 0, 0, 0, 0}, "운전 대기"}}},
        {"RZ730",
         730,
         5,
         -60.0,
         30.0,
         {{"압축기1", Compressor, 1},
          {"압축기2", 0x4169E1, 2},
          {"제상", Defrost, 4},
          {"팬", Fan, 3},
          {"경보", AlarmLamp, 5}},
         {{{1, 1, 0, 1, 0}, "2단 냉동 운전"},
          {{1, 0, 0, 1, 0}, "1단 냉동 운전"},
          {{0, 0, 1, 0, 0}, "제상 운전"},
          {{0, 0, 0, 1, 0}, "송풍 운전"},
          {{0, 0, 0, 0, 0}, "운전 대기"}}},
        {"RC100", 100, 1, -30.0, 30.0, {{"냉동기", Compressor, 1}}, {}},
        {"RC210",
         210,
         2,
         -20.0,
         20.0,
         {{"압축기", Compressor, 1}, {"팬", Fan, 2}},
         {{{1, 1, 0, 0, 0}, "냉장 운전"}, {{0, 0, 0, 0, 0}, "운전 대기"}}},
        {"RH300",
         300,
         1,
         0.0,
         90.0,
         {{"히터", Heater, 1}, {"순환팬", Fan, 2}},
         {{{1, 1, 0, 0, 0}, "가열 운전"}, {{0, 1, 0, 0, 0}, "순환 운전"}}},
        {"RD500", 500, 0, -99.0, 99.0, {}, {}},
    };
    return list;
}

QString quoted(const QString &text)
{
    // Single-quoted SQL literal with each quote doubled: it's becomes 'it''s'.
    return QLatin1Char('\'') + QString(text).replace(u'\'', QStringLiteral("''")) +
           QLatin1Char('\'');
}

int markFound(void *flag, int, char **, char **)
{
    *static_cast<bool *>(flag) = false;
    return 0;
}

bool isEmpty(sqlite3 *db, const char *table)
{
    bool empty = true;
    // The table name is pasted into the SQL text, so it must be a name written in the code, as
    // both callers here pass.
    const QByteArray sql = QByteArray("SELECT 1 FROM ") + table + " LIMIT 1";
    sqlite3_exec(db, sql.constData(), &markFound, &empty, nullptr);
    return empty;
}

} // namespace

void fillCatalogue(sqlite3 *db)
{
    // A table that already has rows, even a single model, is left as it stands.
    if (isEmpty(db, "Model")) {
        QStringList sql;
        for (const ModelEntry &m : models()) {
            QStringList names, colours, positions;
            // Every model fills all five slots. Missing outputs get an empty name, colour 0 and
            // their slot number as position: RC100, with one output, writes K2Name to K5Name as
            // '', their colours as 0 and their indexes as 2 to 5.
            for (size_t k = 0; k < 5; ++k) {
                if (k < m.outputs.size()) {
                    names << quoted(QString::fromUtf8(m.outputs[k].name));
                    colours << QString::number(m.outputs[k].colour);
                    positions << QString::number(m.outputs[k].position);
                } else {
                    names << QStringLiteral("''");
                    colours << QStringLiteral("0");
                    positions << QString::number(k + 1);
                }
            }
            // Values follow the column list: the code twice (Code and Name), OutCount and
            // DetailCount from the list sizes, then names, colours and indexes. SetCountHigh comes
            // before SetCountLow, each with one decimal (-40.0 is written "-40.0").
            sql << QStringLiteral("INSERT INTO Model(Code, ModelID, Name, InCount, OutCount, "
                                  "DetailCount, K1Name, K2Name, K3Name, K4Name, K5Name, K1Color2, "
                                  "K2Color2, K3Color2, K4Color2, K5Color2, K1Index, K2Index, "
                                  "K3Index, K4Index, K5Index, SetCountHigh, SetCountLow) VALUES(") +
                       QStringList{quoted(QLatin1StringView(m.code)),
                                   QString::number(m.modelId),
                                   quoted(QLatin1StringView(m.code)),
                                   QString::number(m.inCount),
                                   QString::number(m.outputs.size()),
                                   QString::number(m.details.size()),
                                   names.join(u','),
                                   colours.join(u','),
                                   positions.join(u','),
                                   QString::number(m.setHigh, 'f', 1),
                                   QString::number(m.setLow, 'f', 1)}
                           .join(u',') +
                       QStringLiteral(");");
            // One ModelDetail row per detail, under the model's ModelID. A model without details,
            // such as RC100, gets none.
            for (const Detail &d : m.details) {
                sql << QStringLiteral("INSERT INTO ModelDetail(ModelID, K1, K2, K3, K4, K5, Name) "
                                      "VALUES(%1,%2,%3,%4,%5,%6,%7);")
                           .arg(m.modelId)
                           .arg(d.outputs[0])
                           .arg(d.outputs[1])
                           .arg(d.outputs[2])
                           .arg(d.outputs[3])
                           .arg(d.outputs[4])
                           .arg(quoted(QString::fromUtf8(d.name)));
            }
        }
        // All INSERTs go through one sqlite3_exec call. Coming from createSchema, they run inside
        // its transaction.
        execSql(db, sql.join(u'\n'));
    }
    // Checked on its own, so a file whose Model rows exist still gets its version row.
    if (isEmpty(db, "PC_VERSION"))
        execSql(db, QStringLiteral("INSERT INTO PC_VERSION(VERSION) VALUES('") +
                        QLatin1StringView(EmbeddedPcVersion) + QStringLiteral("')"));
}

} // namespace data
