/*
 * Finds and validates the representatives of the current operator and quarter, and ties their
 * phones to the shared phone list code. Validation first asks the data access class whether
 * another person already holds the type, then checks the fields, with a longer set of rules for
 * type RN117. No check returns early, so one pass collects all the alerts it can find. Codes of
 * country, post and municipality are verified by looking them up in their reference tables.
 */
#include "entities/registration/representante_entity.h"

#include "entities/registration/operadora_telefone_entity.h"
#include "entities/reference/tb_cargo_entity.h"
#include "entities/reference/tb_municipio_entity.h"
#include "entities/reference/tb_paises_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

using namespace Qt::StringLiterals;

// The arguments come from the edit dialog untrimmed: the casts let a text longer than
// its column simply match nothing instead of failing in the engine.
QString TRepresentanteDAL::GetNomeRepresentante(const QString &CPF_CNPJ, const QString &Tipo_Representante)
{
    // The person's own document is excluded, so saving an existing representative again does not
    // clash with its own row.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select nome from Representante where tipo_representante = cast(:ptipo as varchar(100))"
        u" and id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
        u" and cpf_cnpj <> cast(:pcpf_cnpj as varchar(100))"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcpf_cnpj"_s, CPF_CNPJ);
    q->SetParam(u"ptipo"_s, Tipo_Representante);
    q->Open(u"procurar representante do mesmo tipo"_s);
    return q->Eof() ? QString() : q->FieldByName(u"nome"_s).toString();
}

bool TRepresentanteDAL::PrimeiroRepresentante(TRepresentanteModel &Model)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select * from representante where id_operadora = :pid_operadora"
                                        u" and id_trimestre = :pid_trimestre order by nome"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler os representantes"_s);
    // Leaves before the model is touched, so the caller's values survive when there is no
    // representative.
    if (q->Eof())
        return false;
    Model.GetValuesFromDataset(*q);
    return true;
}

namespace {

// True when the facade finds a row of that code.
template <class TFacade>
bool found(int code)
{
    // A fresh facade is made for each lookup; the row is read into its own model and dropped,
    // which leaves the record being validated unchanged.
    TFacade f;
    return f.DAL().Find(f.Model(), QVariant(code));
}

} // namespace

bool TRepresentanteBLL::IsValid(TRepresentanteModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    m_alerts.Clear();
    const QString cpf = model.AsString(u"cpf_cnpj"_s);
    const QString tipo = model.AsString(u"tipo_representante"_s);

    {
        // This check applies to every type, not only RN117.
        TRepresentanteDAL dal;
        const QString outro = dal.GetNomeRepresentante(cpf, tipo);
        if (!outro.isEmpty())
            m_alerts.AddError(u"Já existe um Representante com este Tipo: "_s + tipo + u" Nome: "_s + outro);
    }
    Require(KVValid::ValidNameStNome60(model.AsString(u"nome"_s), u"Nome"_s));
    Require(KVValid::ValidCPF(cpf, true));

    if (KVString::Equals(tipo, u"RN117"_s)) {
        const QDate expedicao = model.AsDate(u"data_expedicao_rg"_s);
        const QDate validade = model.AsDate(u"data_validade_rg"_s);
        // The empty-date flags keep a missing date from also raising the range and order errors
        // below.
        const bool semExpedicao = TKVTableModel::IsEmptyDate(expedicao);
        const bool semValidade = TKVTableModel::IsEmptyDate(validade);
        const QString limiteTexto = u"01/01/1890"_s;
        // The same date is written as text above for the message, so both must change together.
        const QDate limite(1890, 1, 1);

        if (model.AsString(u"rg"_s).trimmed().isEmpty())
            m_alerts.AddError(u"O Número do RG não foi informado."_s);
        if (semExpedicao)
            m_alerts.AddError(u"A Data de Expedição do RG não foi informada."_s);
        if (semValidade)
            m_alerts.AddError(u"A Data de Validade do RG não foi informada."_s);
        // The limit itself is accepted: 31/12/1889 is refused and 01/01/1890 passes.
        if (!semExpedicao && expedicao < limite)
            m_alerts.AddError(u"A Data de Expedição não pode ser menor que '"_s + limiteTexto + u"'."_s);
        // Equal dates are refused too: an identity card issued and expiring on 10/05/2010 raises
        // this error.
        if (!semExpedicao && !semValidade && expedicao >= validade)
            m_alerts.AddError(u"A Data de Validade da RG tem que ser maior que a Data de Expedição."_s);
        if (model.AsString(u"orgao_expedidor_rg"_s).trimmed().isEmpty())
            m_alerts.AddError(u"O Órgão Expedidor da RG não foi informado."_s);
        if (KVString::Empty(model.AsString(u"endereco"_s)))
            m_alerts.AddError(u"O logradouro não foi informado"_s);
        if (model.AsInteger(u"numero_endereco"_s) == 0)
            m_alerts.AddError(u"O número do endereço não foi informado"_s);
        if (KVString::Empty(model.AsString(u"bairro"_s)))
            m_alerts.AddError(u"O bairro não foi informado"_s);
        const int pais = model.AsInteger(u"id_pais"_s);
        // A country that is not found is not an error at once: if the data access class returns a
        // notice for that code it becomes a warning, and only an empty notice leads to the error.
        // The post below follows the same path.
        if (!found<TTB_Paises>(pais)) {
            if (const QString aviso = TTB_PaisesDAL().AvisoPaisSemLista(pais); !aviso.isEmpty())
                m_alerts.AddWarning(aviso);
            else
                m_alerts.AddError(TTB_PaisesDAL().MensagemPaisInvalido());
        }
        const int cargo = model.AsInteger(u"id_cargo"_s);
        if (!found<TTB_Cargo>(cargo)) {
            if (const QString aviso = TTB_CargoDAL().AvisoCargoSemLista(cargo); !aviso.isEmpty())
                m_alerts.AddWarning(aviso);
            else
                m_alerts.AddError(TTB_CargoDAL().MensagemCargoInvalido());
        }
    }

    Require(KVValid::ValidEmail(model.AsString(u"email"_s), true));
    Require(KVValid::ValidCEP(model.AsString(u"cep"_s), true));
    // Unlike country and post, the municipality is looked up for every type, and a code that is
    // not found is always an error.
    if (!found<TTB_Municipio>(model.AsInteger(u"id_municipio"_s)))
        m_alerts.AddError(u"O código do Município é inválido."_s);
    return m_alerts.Count() == 0;
}

void TRepresentante_TelefoneDAL::CarregarRepresentanteTelefone(TKVMemTable &Telefone, const QString &CNPJ)
{
    // No id field is passed, so the loaded phones carry no stored id.
    KVTelefoneLista::Carregar(u"representante_telefone"_s, Telefone, CNPJ);
}

void TRepresentante_TelefoneDAL::SalvarRepresentanteTelefone(TKVDataSet &Telefone, const QString &CNPJ)
{
    // A person registered under two types has one phone list, so saving it from either replaces it
    // for both.
    KVTelefoneLista::Salvar(u"representante_telefone"_s, u"representante_telefoneID"_s, Telefone, CNPJ);
}
