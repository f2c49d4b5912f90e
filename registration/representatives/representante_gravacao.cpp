/*
 * Saves and deletes representatives, whose rows are addressed by CPF and role together while their
 * phones hang on the CPF alone. Each operation changes rows and phones in one transaction,
 * committed last.
 */
#include "registration/representatives/representante_gravacao.h"

#include "framework/data/kv_data.h"
#include "registration/sections/secao_gravacao.h"

using namespace Qt::StringLiterals;

namespace TRepresentanteGravacao {

void Salvar(TRepresentanteModel &model, bool inserindo, const QString &tipoAnterior, TKVDataSet &telefones)
{
    TKVTransaction tx;
    const QString cpf = model.AsString(u"cpf_cnpj"_s);
    // The role is part of the key, so a changed role means deleting the old row and inserting the
    // new one. An empty tipoAnterior leaves it a plain update.
    if (!inserindo && !tipoAnterior.isEmpty() && tipoAnterior != model.AsString(u"tipo_representante"_s)) {
        TSecaoGravacao::Excluir(u"representante"_s,
                                {{u"cpf_cnpj"_s, cpf}, {u"tipo_representante"_s, tipoAnterior}},
                                u"alterar o tipo do representante"_s);
        inserindo = true;
    }
    TSecaoGravacao::Gravar(model, inserindo);
    TRepresentante_TelefoneDAL().SalvarRepresentanteTelefone(telefones, cpf);
    tx.Commit();
}

void Excluir(const QString &cpf, const QString &tipoRepresentante)
{
    TKVTransaction tx;
    TSecaoGravacao::Excluir(u"representante"_s,
                            {{u"cpf_cnpj"_s, cpf}, {u"tipo_representante"_s, tipoRepresentante}},
                            u"excluir o representante"_s);
    // Counted after the delete: a person with two roles still has 1 row and keeps the phones, and
    // removing the second role gives 0.
    if (TSecaoGravacao::Contar(u"representante"_s, {{u"cpf_cnpj"_s, cpf}}) == 0)
        TSecaoGravacao::Excluir(
            u"representante_telefone"_s, {{u"cpf_cnpj"_s, cpf}}, u"excluir os telefones do representante"_s);
    tx.Commit();
}

} // namespace TRepresentanteGravacao
