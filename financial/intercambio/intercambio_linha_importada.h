#pragma once
// One line of an intercâmbio or eventual intercâmbio file as the import lists it:
// accepted (Status 0) or refused with its messages (Status 1).
#include "framework/system/kv_system_currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

struct TIntercambioLinhaImportada {
    int Status = 0;
    int Linha = 0;
    QString Id_operadora;
    QString cnpj;
    QString Nome;
    TKVCurrency Saldo;
    QString Tipo; // "AR" or "AP"
    QStringList Erro;
    QString Linha_Arquivo;
    QString operadora_ans;
    // Eventual intercâmbio only.
    QString TipoCobertura;
    QDate DataVencimento;
};

using TIntercambioLinhasImportadas = std::vector<TIntercambioLinhaImportada>;

// Which directions of the file an import takes.
enum class TIntercambioConteudo { Todos, SomenteAReceber, SomenteAPagar };
