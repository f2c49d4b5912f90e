#pragma once
// The assistance-coverage rows of the current operator and quarter as the window and
// the import edit them: an in-memory table holding every column of Cobert_Assist
// (the amounts as exact amount fields) plus TotalGeral, which dialog goes with a
// quarter, the opening of a row for editing and the writing back of a row.
#include "framework/data/kv_data_mem_table.h"

#include <QString>
#include <QStringList>

// The value dialog of a quarter.
enum class TDialogoCobertura { Anterior2016, De2016, De2019 };

namespace CoberturaAssistencialQuadro {

TDialogoCobertura Dialogo(const QString &Trimestre);

// The six medical families, then the dental one.
const QStringList &FamiliasMedicas();
QString FamiliaOdontologica();
// The titles of the six medical families' columns, in the order of FamiliasMedicas.
const QStringList &TitulosMedicos();

// The rows of one type ("H" or "O"; empty: both) of the current operator and quarter,
// ordered by tipo, cobertura and id_conta, into the table (its fields rebuilt).
void Carregar(TKVMemTable &Tabela, const QString &Tipo);
// The value fields of the table: every amount field but TotalGeral.
QStringList CamposValor(const TKVMemTable &Tabela);

// Puts the current record in edit state and recalculates its totals; only the value
// fields that are empty become 0, so a row holding values outside its total keeps them.
void AbrirEdicao(TKVMemTable &Tabela);
// Writes the record in edit state to its Cobert_Assist row and posts it. On a
// database error (EKVError) nothing is written and the record stays in edit state.
void Gravar(TKVMemTable &Tabela);

// The dialog's header text for the current record.
QString TextoCabecalho(const TKVMemTable &Tabela);

// The key of a row that a validation finding carries (its type, ":", its account),
// with which the window selects the row; LerChave gives both back (empty when the
// text is no such key).
QString ChaveLinha(const QString &Tipo, const QString &Conta);
struct TChaveLinha {
    QString Tipo, Conta;
};
TChaveLinha LerChave(const QString &Chave);

} // namespace CoberturaAssistencialQuadro
