#pragma once
// The street address of a Brazilian postal code.
#include <QString>

class TEnderecoStruct {
public:
    int CEPID = 0;
    QString CEP;
    QString UF;
    int UFID = 0;
    QString Cidade;
    QString Bairro;
    QString Logradouro;
    int MunicipioID = 0;
    QString Municipio;
    QString DDD;
};
