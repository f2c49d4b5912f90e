#pragma once
// The counterpart a row of the quarter names by its ANS registration: the registration
// as typed, written with six digits, and the operator TB_Operadora holds under it.
#include <QString>

// The counterpart a dialog shows; Encontrada false when the registration names none.
struct TContraparte {
    bool Encontrada = false;
    QString Nome;
    QString CNPJ;
};

namespace ContraparteANS {

// The typed registration as six digits ("1234" gives "001234"; not a number gives "000000").
QString RegistroSeisDigitos(const QString &Texto);

// The operator registered under the registration; all empty when there is none.
struct TCadastro {
    QString Id;
    QString Nome;
    QString CNPJ;
};
TCadastro Cadastro(const QString &OperadoraANS);

} // namespace ContraparteANS
