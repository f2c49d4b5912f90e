#pragma once
// The built-in line lists of the layout code tables (cash flow, profit and loss).
// Each list is kept once, as the reference file the template database is loaded
// from, and carried by the program as a resource; the classes read the same file.
#include <QString>
#include <QStringList>

namespace KVLayoutCodeList {

// Resource names of the two lists.
inline constexpr const char *FluxoCaixaResource = ":/layouts/tb_fluxocaixa.csv";
inline constexpr const char *LucroPrejuizoResource = ":/layouts/tb_lucro_prejuizo.csv";

// The list's rows in file order, each as "codigo;sequencia;identificador;descricao;ano".
// Raises EKVError when the resource is missing or lacks one of those columns.
QStringList Lines(const QString &resource);

// The code of an identifier in the 2016 layout of a layout code table (one of the two
// fixed table names, never input); empty when the table has no such row.
QString CodigoDoIdentificador(const QString &table, const QString &identificador, const QString &action);

} // namespace KVLayoutCodeList
