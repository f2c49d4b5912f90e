#pragma once
// The edit dialog of a section kept through one entity: the dialog puts its fields in
// the entity's row, the entity's rules check it and the section's store writes it. A
// new row first asks the section whether its key is taken.
#include "framework/data/kv_windows_alert_list.h"
#include "registration/ui/sections/frm_secao_cadastral.h"

#include <type_traits>
#include <utility>

template <class TEntidade>
class TFrmSecaoEntidade : public TFrmSecaoCadastral {
public:
    using TFrmSecaoCadastral::TFrmSecaoCadastral;

protected:
    using TModelo = std::remove_reference_t<decltype(std::declval<TEntidade &>().Model())>;

    // The dialog's fields into the row.
    virtual void paraModelo(TModelo &m) const = 0;
    // Writes the row (may raise).
    virtual void Salvar(TModelo &m) = 0;
    // Before the row is read: what the dialog derives from its fields.
    virtual void AntesDeValidar() {}
    // A new row: the section's error when another row holds its key.
    virtual void ValidarInclusao(TEntidade &entidade, TKVAlertList &alertas)
    {
        Q_UNUSED(entidade);
        Q_UNUSED(alertas);
    }
    // True when the entity's rules are told that the row is new.
    virtual bool RegrasVeemInclusao() const { return false; }
    // Before the rules run: what they need to know of the fields beyond the row (what
    // was typed where the row holds nothing).
    virtual void PrepararRegras(TEntidade &entidade) const { Q_UNUSED(entidade); }

    void Validar(TKVAlertList &alertas) override
    {
        AntesDeValidar();
        TEntidade entidade;
        paraModelo(entidade.Model());
        if (Inserindo())
            ValidarInclusao(entidade, alertas);
        PrepararRegras(entidade);
        entidade.BLL().IsValid(entidade.Model(), RegrasVeemInclusao() && Inserindo());
        alertas.AddAlertList(&entidade.BLL().GetAlertList());
    }

    void Gravar() override
    {
        TModelo m;
        paraModelo(m);
        Salvar(m);
    }
};
