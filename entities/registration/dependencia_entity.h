#pragma once
// The operator's branches and other establishments in a quarter, and their phones.
// The phone rule here is the one rule of every registration phone.
#include "entities/registration/dependencia_base_entity.h"
#include "entities/registration/dependencia_telefone_base_entity.h"

class TKVDataSet;
class TKVMemTable;

class TDependenciaDAL : public TDependenciaBaseDAL {
public:
    // The name of the branch with that CNPJ in the current operator and quarter; empty when none.
    QString GetNome(const QString &CNPJ);
};

class TDependenciaBLL : public TDependenciaBaseBLL {
public:
    // The branch rules; replaces the generated checks. Adds to the list without
    // clearing it: use a fresh object or clear the list before each call.
    bool IsValid(TDependenciaModel &model, bool isInserting) override;
};

using TDependencia = TKVEntityFacade<TDependenciaModel, TDependenciaDAL, TDependenciaBLL>;

class TDependencia_TelefoneDAL : public TDependencia_TelefoneBaseDAL {
public:
    // Also copies the stored id into the memory table's Dependencia_TelefoneID.
    void CarregarDependenteTelefone(TKVMemTable &Telefone, const QString &CNPJ);
    void SalvarDependenteTelefone(TKVDataSet &Telefone, const QString &CNPJ);
};

class TDependencia_TelefoneBLL : public TDependencia_TelefoneBaseBLL {
public:
    // The generated length checks (the list is cleared), then the phone rules.
    bool IsValid(TDependencia_TelefoneModel &model, bool isInserting) override;

private:
    struct TMensagensDigitos {
        QString faltando;
        QString tamanho;
        QString naoNumerico;
    };
    // A part of the number that must be given with exactly digitos digits.
    void exigirDigitos(const QString &valor, int digitos, const TMensagensDigitos &mensagens);
};
