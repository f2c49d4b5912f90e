#pragma once
// Profit-and-loss layout lines per layout year ("2008", "2016"): loading the
// built-in list and the code of a line identifier.
#include "entities/reference/tb_lucro_prejuizo_base_entity.h"

#include <QStringList>

class TTB_Lucro_PrejuizoDAL : public TTB_Lucro_PrejuizoBaseDAL {
public:
    // Replaces the whole table by the built-in lines, in one transaction: a failed
    // insert leaves the table as it was.
    void AtualizarTabela();
    // The code of the identifier in the 2016 layout; empty when there is none.
    QString GetCodigoFromIdentificador(const QString &Identificador);
};

class TTB_Lucro_PrejuizoBLL : public TTB_Lucro_PrejuizoBaseBLL {
public:
    // Appends the 17 built-in lines ("codigo;sequencia;identificador;descricao;ano").
    void GetSLTabela(QStringList &sl);
};
