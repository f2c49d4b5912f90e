#include "xml/saving/xml_financeiro_salvar_lib.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace XMLFinanceiroSalvarLib {

QVariant Valor(double valor) { return TKVCurrency::FromDouble(valor).ToDecimalText(4); }

QVariant Valor(const TKVCurrency &valor) { return valor.ToDecimalText(4); }

TKVCurrency Texto(const QString &texto) { return TKVCurrency::Parse(KVString::StringValueParser(texto)); }

QVariant Data(TDateTime data)
{
    if (KVDate::Empty(data))
        return QVariant(QMetaType(QMetaType::QDate));
    return KVDate::ToQDate(data);
}

QString SN(bool sim) { return sim ? u"S"_s : u"N"_s; }

bool Verdadeiro(const QString &texto) { return texto == u"true"_s || texto == u"1"_s; }

int Inteiro(const QString &texto, const QString &campo)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EKVError(u"'%1' não é um número inteiro válido (%2)."_s.arg(texto, campo));
    return valor;
}

void RegistrarOperadoras(const std::vector<TOperadoraEntity> &operadoras)
{
    auto ins = KVData::CreateQuery(
        u"insert into TB_Operadora (id_operadora, cpf_cnpj, nome, nome_fantasia, operadora_ans) "
        "select :id, :cnpj, :nome, :fantasia, :ans from rdb$database where not exists "
        "(select 1 from TB_Operadora where (:ans = 'S' and id_operadora = :chave) or (:ans <> 'S' and cpf_cnpj = :chave))"_s);
    for (const TOperadoraEntity &entidade : operadoras) {
        const QString chave = entidade.Operadora_ANS == u"S"_s ? entidade.ID_Operadora : entidade.cpf_cnpj;
        ins->SetParam(u"id"_s, entidade.ID_Operadora);
        ins->SetParam(u"cnpj"_s, entidade.cpf_cnpj);
        ins->SetParam(u"nome"_s, entidade.Nome);
        ins->SetParam(u"fantasia"_s, entidade.Nome_Fantasia);
        ins->SetParam(u"ans"_s, entidade.Operadora_ANS);
        ins->SetParam(u"chave"_s, chave);
        ins->ExecSQL(u"registrar a operadora %1"_s.arg(chave));
    }
}

} // namespace XMLFinanceiroSalvarLib
