#pragma once

#include <QString>

// The operation guide's lines as the child reads them, written once for every test.
namespace tav::test::guide {

inline const QString kTypLine = QStringLiteral("種類 を 指定して下さい");
inline const QString kLevelLine = QStringLiteral("ﾚﾍﾞﾙ を 指定して下さい");
inline const QString kTypHint = QStringLiteral("ﾏｳｽの矢印を 種類 の何れかの〇に合わせ、ﾏｳｽの左ﾎﾞﾀﾝをｸﾘｯｸして下さい");
inline const QString kLevelHint = QStringLiteral("ﾏｳｽの矢印を ﾚﾍﾞﾙ の何れかの〇に合わせ、ﾏｳｽの左ﾎﾞﾀﾝをｸﾘｯｸして下さい");
inline const QString kMondai = QStringLiteral("答え を 入れて Enter キー を 押す");
inline const QString kEnd = QStringLiteral("種類 か レベル の変更がなければ ﾒﾆｭ-ﾊﾞ- の 何れか を ｸﾘｯｸして下さい");

} // namespace tav::test::guide
