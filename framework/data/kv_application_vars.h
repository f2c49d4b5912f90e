#pragma once
// The names of the application variables (TKVApplication::GetVar/SetVar) through
// which the program passes its working context. The bag compares names without
// case; each name is written here once.
#include <QLatin1StringView>

namespace KVAppVars {
// The current operator (ANS registration) and quarter (YYYYQQ).
inline constexpr QLatin1StringView IdOperadora{"id_operadora"};
inline constexpr QLatin1StringView IdTrimestre{"id_trimestre"};
// The current month of the monthly edition (YYYYMM).
inline constexpr QLatin1StringView CompetenciaMensalId{"competencia_mensal_id"};
// Of the current quarter's operator row.
inline constexpr QLatin1StringView NomeOperadora{"nome_operadora"};
inline constexpr QLatin1StringView CnpjOperadora{"cnpj_operadora"};
inline constexpr QLatin1StringView DigitoBalancete{"digito_balancete"};
inline constexpr QLatin1StringView OrigemBalancete{"origem_balancete"};
// Files of the installation: the ini file and the database file in use.
inline constexpr QLatin1StringView NomeArquivoIni{"nome_arquivo_ini"};
inline constexpr QLatin1StringView NomeBancoDados{"nome_banco_dados"};
// Read from the ini file: [OPTIONS] AUTOUPDATE and APIHOST (host[:port] of the
// maker's API server).
inline constexpr QLatin1StringView AutoUpdate{"AutoUpdate"};
inline constexpr QLatin1StringView APIHost{"APIHost"};
} // namespace KVAppVars
