#pragma once
// The public registration data of a health-plan operator, filled by the
// windows from the table that TANS_Operadora returns.
#include "framework/system/kv_system_date.h"

#include <QByteArray>
#include <QString>

class TANS_OperadoraModel {
public:
    QString OperadoraID;
    QString CNPJ;
    QString RazaoSocial;
    QString NomeFantasia;
    int DDD = 0;
    QString Endereco;
    QString EnderecoNumero;
    QString EnderecoComplemento;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString CEP;
    QString Telefone;
    QString Telefax;
    QString Email;
    QString Inativa;
    int MunicipioID = 0;
    QString ModalidadeID;
    TDateTime DataRegistro = 0;
    QByteArray Logotipo;
};
