#pragma once

#include "app/EnvSettings.h"

#include <QString>
#include <algorithm>
#include <initializer_list>

namespace accounts {

// IDs and passwords end up in Env.ini, one line a value: a pasted line break or another control
// character is refused where it is typed, before anything is written anywhere.
inline QString controlCharacterMessage()
{
    return QStringLiteral("아이디와 비밀번호에는 줄바꿈이나 제어 문자를 쓸 수 없습니다");
}

inline bool storableCredentials(std::initializer_list<QString> texts)
{
    return std::all_of(texts.begin(), texts.end(),
                       [](const QString &text) { return app::EnvSettings::storable(text); });
}

} // namespace accounts
