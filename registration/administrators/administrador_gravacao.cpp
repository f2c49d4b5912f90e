/*
 * Stores or deletes one administrator through TSecaoGravacao. A new one gets its AdministradorID
 * from the sequence inside the transaction that also covers the write, and Commit is reached only
 * if both succeed.
 */
#include "registration/administrators/administrador_gravacao.h"

#include "entities/model/zq_lib.h"
#include "framework/data/kv_data.h"
#include "registration/sections/secao_gravacao.h"

using namespace Qt::StringLiterals;

namespace TAdministradorGravacao {

void Salvar(TAdministradorModel &model, bool inserindo)
{
    TKVTransaction tx;
    if (inserindo)
        model.SetValue(u"AdministradorID"_s, TZQLib::GetSYSSequence(u"administrador"_s, u"AdministradorID"_s));
    TSecaoGravacao::Gravar(model, inserindo);
    tx.Commit();
}

void Excluir(int administradorID)
{
    TSecaoGravacao::Excluir(
        u"administrador"_s, {{u"AdministradorID"_s, administradorID}}, u"excluir o administrador"_s);
}

} // namespace TAdministradorGravacao
