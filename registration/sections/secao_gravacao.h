#pragma once
// Writes of one row of a registration section of the current operator and quarter.
// Table and column names are the sections' own constants, never input.
#include "framework/data/kv_data_query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TKVTableModel;

namespace TSecaoGravacao {

using TChaves = QList<QPair<QString, QVariant>>;

// Writes the current operator and quarter into the model's id_operadora and id_trimestre.
void AtribuirOperadoraTrimestre(TKVTableModel &model);

// Stores the row with the current operator and quarter: a new row, or the row with
// the model's key. A refused write raises with the engine's message.
void Gravar(TKVTableModel &model, bool inserindo);

// Deletes the rows of the current operator and quarter whose columns have those values.
void Excluir(const QString &tabela, const TChaves &chaves, const QString &proposito);

// The number of rows of the current operator and quarter whose columns have those values.
int Contar(const QString &tabela, const TChaves &chaves);

// Every row of the current operator and quarter, ordered by name (the section's list).
TKVQueryPtr Linhas(const QString &tabela);

} // namespace TSecaoGravacao
