#pragma once
// What the savers of filed financial XML of both layouts share: the values of a file
// bound as the database keeps them, and the register of counterparties.
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_date.h"

#include <QString>
#include <QVariant>
#include <vector>

// One counterparty operator registered in TB_Operadora.
class TOperadoraEntity {
public:
    QString cpf_cnpj;
    QString Nome;
    QString Nome_Fantasia;
    QString ID_Operadora;
    QString Operadora_ANS;
};

namespace XMLFinanceiroSalvarLib {

// Money of the file bound as its exact decimal text.
QVariant Valor(double valor);
QVariant Valor(const TKVCurrency &valor);
// An amount the reader keeps as text: any money form of the file.
TKVCurrency Texto(const QString &texto);
// A date of the file; null for the empty date.
QVariant Data(TDateTime data);
QString SN(bool sim);
// A boolean of the file in either form the schema allows; the program writes "1" and "0".
bool Verdadeiro(const QString &texto);
// The text as an integer; raises naming the field when it is not one.
int Inteiro(const QString &texto, const QString &campo);
// Registers each counterparty the register does not hold yet: an operator (Operadora_ANS
// "S") by its registration, another institution by its CNPJ.
void RegistrarOperadoras(const std::vector<TOperadoraEntity> &operadoras);

} // namespace XMLFinanceiroSalvarLib
