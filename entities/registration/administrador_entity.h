#pragma once
// The operator's administrators (directors) in a quarter.
#include "entities/registration/administrador_base_entity.h"

#include <QDate>

class TAdministradorDAL : public TAdministradorBaseDAL {
public:
    // The name of another administrator (another AdministradorID when the model has
    // one) of the current operator and quarter with the model's CPF and post; empty
    // when there is none.
    QString GetNomePorCPFCNPJ_IDCargo(const TAdministradorModel &model);
    // For a technical responsible (responsavel_tecnico "Sim"): the name of an
    // administrator of the current operator and quarter with another CPF, the same
    // type and no end of mandate. Empty otherwise.
    QString GetNomePorCPFCPNJ_Tipo(const TAdministradorModel &model);
};

class TAdministradorBLL : public TAdministradorBaseBLL {
public:
    // The administrator rules; replaces the generated checks. Adds to the list without
    // clearing it. True only when the list holds no alert at all (warnings included):
    // callers that must not stop on warnings count the errors instead.
    bool IsValid(TAdministradorModel &model, bool isInserting) override;
    // True when every character of the professional registration (CRM/CRO) is a
    // letter A-Z or a-z, a digit, "/", "-" or "_"; an empty registration is valid.
    bool ValidarCRMCRO(const QString &registro) const;
    // The short date text (dd/MM/yyyy); empty for the empty date.
    QString RetornaDataValida(const QDate &Data) const;
    // What was typed for a mandate date that is no date (31/02/2026), empty when the
    // date was read or nothing was typed: the rules then name the typed text instead
    // of taking the date for missing.
    void InformarDatasDigitadas(const QString &inicio, const QString &fim);

private:
    QString m_inicioDigitado;
    QString m_fimDigitado;
};

using TAdministrador = TKVEntityFacade<TAdministradorModel, TAdministradorDAL, TAdministradorBLL>;
