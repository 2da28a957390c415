#pragma once

struct sqlite3;

namespace data {

// Fills the model catalogue (Model, ModelDetail) and PC_VERSION of a new embedded database.
// Tables that already hold rows are left alone. Throws DatabaseError.
void fillCatalogue(sqlite3 *db);

// The version the embedded PC_VERSION announces.
inline constexpr const char *EmbeddedPcVersion = "v1.0.1";

} // namespace data
