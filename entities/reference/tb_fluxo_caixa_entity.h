#pragma once
// Cash-flow layout lines per layout year ("2008", "2016"): loading the built-in
// list and the code of a line identifier.
#include "entities/reference/tb_fluxo_caixa_base_entity.h"

#include <QStringList>

class TTB_FluxoCaixaDAL : public TTB_FluxoCaixaBaseDAL {
public:
    // Inserts the built-in lines without their codes (ids from the largest plus 1).
    void AtualizarTabela();
    // Inserts the built-in lines with their codes. All or nothing: when a line is
    // refused, nothing is inserted and the error's message is that line.
    void AtualizarTabela2();
    // The code of the identifier in the 2016 layout; empty when there is none.
    QString GetCodigoFromIdentificador(const QString &Identificador);

private:
    void insertLines(bool withCode);
};

class TTB_FluxoCaixaBLL : public TTB_FluxoCaixaBaseBLL {
public:
    // The generated checks; true when the alert list is empty.
    bool IsValid(TTB_FluxoCaixaModel &model, bool isInserting) override;
    // Appends the 74 built-in lines ("codigo;sequencia;identificador;descricao;ano").
    void GetSLTabela(QStringList &sl);
};
