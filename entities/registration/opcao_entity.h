#pragma once
// The program options: one row (OpcaoID 1) that also records the operator and
// quarter the user works on. The proxy and SMTP passwords are stored encrypted
// (KVSecret); the model carries the stored form, and only the operations that hand
// a password to a connection decrypt it.
#include "entities/registration/opcao_base_entity.h"

#include <QString>
#include <functional>

class TKVProxyServerStruct;

class TOpcaoDAL : public TOpcaoBaseDAL {
public:
    // Saving encrypts a password the model holds in clear (typed by the user or left
    // in clear by an older database); a stored form is written unchanged. When the
    // table held a password in clear before, every row's is protected and, outside a
    // transaction, the database file is rebuilt (closing and opening the "default"
    // connection), so that no old version of the clear value stays in the file.
    bool Insert(TOpcaoModel &model) override;
    bool Update(TOpcaoModel &model) override;
    bool InsertOrUpdate(TOpcaoModel &model) override;

    // First row: true only for exactly "Sim".
    bool MostrarNomeAplicativo();
    // Current row (operator and quarter of the application variables): exactly "S".
    bool RN322NaoValidar7oDig();
    // Row 1: "S", "SIM" or "TRUE" in any case.
    bool RetornaValidarSinal();
    bool UtilizaProxy();
    bool GetBalanceteZeroEsq();
    // The stored text (empty for an empty column); "N" without a current row.
    QString GetCalcMovPESLAuto();
    QString GetPastaImportaXML();
    // Copies the current row into the model; false (model untouched) without one.
    bool GetAtivo(TOpcaoModel &model);
    void SetCalcMovPESLAuto(const QString &calcMovPESLAuto);
    void SalvarBalanceteZeroEsq(bool balanceteZeroEsq);
    void SalvarPastaImportaXML(const QString &pasta);
    // Every row.
    void SalvarPastaRecibo(const QString &pasta);
    // From the first row: the folder of the receipts (empty without a row), and whether
    // filings go to the regulator without the validation before the send ("S", "Sim",
    // "True" in any case, blanks trimmed).
    QString PastaRecibo();
    bool EnviarXMLSemValidar();
    // From the first row: EnableProxy false first; when the row says to use the proxy,
    // host, port, user and the decrypted password. Otherwise the caller's values stay.
    void ConfigurarProxy(TKVProxyServerStruct &proxy);
    // Leaves the first row alone as row 1 (OpcaoID 1), in one transaction; an empty
    // table stays empty.
    void CorrigirTabela();

    // The names of the columns that hold passwords.
    static const QStringList &ColunasSenha();

private:
    bool save(TOpcaoModel &model, const std::function<bool()> &write);
};

class TOpcaoBLL : public TOpcaoBaseBLL {
public:
    // The generated checks, with the password lengths counted on the clear text.
    bool IsValid(TOpcaoModel &model, bool isInserting) override;
};

using TOpcao = TKVEntityFacade<TOpcaoModel, TOpcaoDAL, TOpcaoBLL>;
