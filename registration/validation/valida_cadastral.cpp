/*
 * Checks the stored registration of the current operator and quarter and collects errors and
 * warnings in m_zqtbValidaErro. Validar works in a fixed order: the operator's row yields modality
 * and segmentation, ElementoModalidade turns them into an element name, and that name decides
 * whether the groups on administrators and shareholders run. The statements written here go
 * through consulta, which binds m_idOperadora and m_idTrimestre, so both must be set before the
 * first query. A finding does not stop the run; the next check follows.
 */
#include "registration/validation/valida_cadastral.h"

#include "entities/registration/administrador_entity.h"
#include "entities/registration/controlada_entity.h"
#include "entities/registration/enquadramento_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QString kErro = u"Erro"_s;
const QString kAviso = u"Aviso"_s;

} // namespace

// The table is created once and Validar does not empty it, so a second run on the same object adds
// its findings to those of the first.
TValidaCadastral::TValidaCadastral() : m_zqtbValidaErro(std::make_unique<TZQTBValidaErro>()) {}

// Both codes are trimmed and put in upper case first, so " coopm " gives "ans:coopMedica". The
// segmentation matters only for AUTOG. An unknown code, or AUTOG with an unknown segmentation,
// gives an empty string, which callers must expect.
QString TValidaCadastral::ElementoModalidade(const QString &modalidade, const QString &segmentacao)
{
    static const QHash<QString, QString> porModalidade = {
        {u"ODGRP"_s, u"ans:odontologiaGrupo"_s},
        {u"MEGRP"_s, u"ans:medicinaGrupo"_s},
        {u"SEGUR"_s, u"ans:seguradora"_s},
        {u"SGSAU"_s, u"ans:seguradora"_s},
        {u"FILAN"_s, u"ans:filantropia"_s},
        {u"COOPM"_s, u"ans:coopMedica"_s},
        {u"COOPO"_s, u"ans:coopOdontologica"_s},
        {u"ADMIN"_s, u"ans:administradora"_s},
    };
    // A self-managed plan (AUTOG) is told apart by its segmentation.
    static const QHash<QString, QString> autogestaoPorSegmentacao = {
        {u"AUTSM"_s, u"ans:autoGSemMantenedor"_s},
        {u"AUTMN"_s, u"ans:autoGComMantenedor"_s},
        {u"AUTRH"_s, u"ans:autoGRH"_s},
    };
    const QString m = modalidade.trimmed().toUpper();
    if (m == u"AUTOG"_s)
        return autogestaoPorSegmentacao.value(segmentacao.trimmed().toUpper());
    return porModalidade.value(m);
}

// Findings about one record pass its key in chave, such as administradorid or cpf_cnpj; those
// about a whole section are added without one.
void TValidaCadastral::adicionar(const QString &tipo, const QString &quadro, const QString &erro, const QString &chave)
{
    m_zqtbValidaErro->AdicionarErro(tipo, quadro, erro, chave);
}

// The statements are this class's own; only the operator and quarter are bound.
TKVQueryPtr TValidaCadastral::consulta(const QString &sql) const
{
    // Both parameters are bound in every case, so a statement passed here has to contain
    // :pid_operadora and :pid_trimestre. The query is returned already open, and callers test Eof
    // straight away.
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(u"pid_operadora"_s, m_idOperadora);
    q->SetParam(u"pid_trimestre"_s, m_idTrimestre);
    q->Open(u"validar o cadastro"_s);
    return q;
}

// The statement must name its result "total". A count(*) without grouping returns one row even for
// an empty table, which is why Eof is not tested.
int TValidaCadastral::contar(const QString &sql) const { return consulta(sql)->FieldByName(u"total"_s).toInt(); }

// The result is true once all the groups have run, whatever they found; whether the registration
// is valid can be told only from the collected findings.
bool TValidaCadastral::Validar()
{
    TKVApplication *app = TKVApplication::GetInstance();
    m_idOperadora = app->GetVar(KVAppVars::IdOperadora).toString();
    m_idTrimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
    // Begins with a space and ends inside the where clause, so it can follow a table name directly
    // and further conditions can be added with " and ...".
    const QString doTrimestre = u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;

    // 1-2. The operator's row and its completeness.
    QString modalidade, segmentacao;
    {
        TKVQueryPtr op = consulta(u"select * from operadora"_s + doTrimestre);
        // Without a row the modality and segmentation stay empty. The run still goes on, and since
        // an empty element name matches none of the exceptions below, the groups on administrators
        // and shareholders are checked as well.
        if (op->Eof()) {
            adicionar(kAviso,
                      u"Operadora"_s,
                      u"O Cadastro de Operadora está incompleto, faltando Nome, Endereço, Endereço Correspondência ou"
                      u" Bairro."_s);
        } else {
            // The finding names the fields that are missing; a filing without the
            // company name is refused, so that one is an error.
            QStringList faltando;
            bool semNome = false;
            const std::pair<QString, QString> campos[] = {
                {u"nome"_s, u"Razão Social"_s},
                {u"endereco"_s, u"Endereço"_s},
                {u"bairro"_s, u"Bairro"_s},
                {u"endereco_correspondencia"_s, u"Endereço Correspondência"_s}};
            // All missing fields go into a single finding. If nome and bairro are blank, it is an
            // error that lists "Razão Social, Bairro"; if only bairro is blank, it is a warning. A
            // value made of spaces counts as missing.
            for (const auto &[campo, rotulo] : campos)
                if (op->FieldByName(campo).toString().trimmed().isEmpty()) {
                    faltando << rotulo;
                    // The flag keeps its value once set, so a later missing field cannot turn the
                    // error back into a warning.
                    semNome = semNome || campo == u"nome"_s;
                }
            if (!faltando.isEmpty())
                adicionar(semNome ? kErro : kAviso,
                          u"Operadora"_s,
                          u"O Cadastro de Operadora está incompleto, faltando: "_s + faltando.join(u", "_s) + u'.');
            modalidade = op->FieldByName(u"id_modalidade"_s).toString();
            segmentacao = op->FieldByName(u"id_segmentacao"_s).toString();
        }
    }
    // 3. The classification as stored.
    {
        TEnquadramentoBLL bll;
        // The text of the finding is the alert list that this very IsValid call filled, so it must
        // be read from the same bll object.
        if (!bll.IsValid(TEnquadramentoModel(modalidade, segmentacao)))
            adicionar(kErro, u"Operadora"_s, bll.GetAlertList().ToStringMessage());
    }
    KVUserInterface::Current().ProcessMessages();

    // 4. The element of the modality decides which groups run.
    const QString elemento = ElementoModalidade(modalidade, segmentacao);
    // Normalised in the same way as in ElementoModalidade, because the codes are compared directly
    // further down.
    const QString m = modalidade.trimmed().toUpper();
    const QString s = segmentacao.trimmed().toUpper();

    // 5. Region, administrators and responsible persons, unless self-managed through HR.
    if (elemento != u"ans:autoGRH"_s) {
        // At least one municipality is enough. An unknown modality has an empty element name and
        // therefore is not exempt from this group.
        if (contar(u"select count(*) as total from operadora_municipio"_s + doTrimestre) == 0)
            adicionar(kErro, u"Operadora"_s, u"Não foram informados os Municípios de Atuação da Operadora."_s);
        // The ombudsman director is recognised by the post id 147 alone, not by a description.
        if (contar(u"select count(*) as total from administrador"_s + doTrimestre + u" and id_cargo = 147"_s) == 0)
            adicionar(kAviso,
                      u"Administradores"_s,
                      u"Não foi informado o Diretor Ouvidor no cadastro de Administradores, você poderá ser"
                      u" notificado pela ANS."_s);
        if (contar(u"select count(*) as total from administrador"_s + doTrimestre +
                   u" and responsavel_tecnico = 'Sim'"_s) == 0)
            adicionar(
                kAviso, u"Administradores"_s, u"A partir do ano de 2005 o RESPONSÁVEL TÉCNICO deverá ser informado."_s);
        {
            TAdministradorBLL bll;
            // Only administrators marked as technically responsible have their registration number
            // checked. Each invalid number gives a finding of its own with the administrator's
            // key; if nobody is marked, the loop does nothing and the warning above stands alone.
            TKVQueryPtr adm = consulta(u"select administradorid, nome, registro from administrador"_s + doTrimestre +
                                       u" and responsavel_tecnico = 'Sim'"_s);
            for (; !adm->Eof(); adm->Next()) {
                const QString registro = adm->FieldByName(u"registro"_s).toString();
                if (!bll.ValidarCRMCRO(registro))
                    adicionar(kErro,
                              u"Administrador"_s,
                              u"O campo \"CRM/CRO\" contém caracteres Inválidos. Os valores permitidos são letras de"
                              u" A..Z, e números de 0..9.\r\n"
                              u"Os símblos  \"-\" (traço), \"_\" (underline) e \"/\" (ponto) também são permitidos.\r\n"
                              u"Atenção: Não pode conter espaços em branco.\r\nNome: "_s +
                                  adm->FieldByName(u"nome"_s).toString() + u"\r\nValor inválido é: "_s + registro,
                              adm->FieldByName(u"administradorid"_s).toString());
            }
        }
        // Common start of the three counts below. Only the first letter of tipo is compared, so
        // "C-Contabilidade" is matched by 'C'. A missing accountant or auditor is an error, a
        // missing actuary only a warning.
        const QString responsaveis = u"select count(*) as total from responsavel"_s + doTrimestre;
        if (contar(responsaveis + u" and left(tipo, 1) = 'C'"_s) == 0)
            adicionar(kErro, u"Responsável"_s, u"O Responsável pelo tipo C-Contabilidade não foi informado."_s);
        KVUserInterface::Current().ProcessMessages();
        if (contar(responsaveis + u" and left(tipo, 1) = 'T'"_s) == 0)
            adicionar(kAviso,
                      u"Atuário"_s,
                      u"Você não informou o responsável técnico ATUÁRIO, portanto o DIOPS Foltra irá gerar o XML"
                      u" CADASTRAL e enviará sem esta informação.\r\n"
                      u"Informamos que somente as Operadoras no segmento de ADMINISTRADORAS DE PLANOS (ADMPL) estão"
                      u" dispensadas do envio desta informação.\r\n"
                      u"Como a ANS AINDA não esta validando esta informação é de responsabilidade da operadora o"
                      u" correto preenchimento, isentando o DIOPS Foltra de quaisquer sansões que futuramente poderão"
                      u" ser impostas pela ANS.\r\n"
                      u"Obs: Conforme RN 124 em seu Art. 37. Encaminhar à ANS os documentos ou as informações devidas,"
                      u" contendo incorreções ou omissões esta sujeito a multa de R$ 10.000,00 podendo chegar a"
                      u" multiplicação 20x dependendo do porte da operadora."_s);
        if (contar(responsaveis + u" and left(tipo, 1) = 'U'"_s) == 0)
            adicionar(kErro, u"Responsável"_s, u"O Responsável pelo tipo U-Auditoria não foi informado."_s);
    }

    // 6. Segmentations self-management no longer has.
    if (m == u"AUTOG"_s && s != u"AUTMN"_s && s != u"AUTRH"_s && s != u"AUTSM"_s)
        adicionar(kErro,
                  u"Segmentação"_s,
                  u"A segmentação "_s + s + u" não é mais válida para Autogestões. Consulte RN 137 Atualizada."_s);

    // 7. Shareholders, except for cooperatives and the self-managed ones other than through HR.
    const bool semAcionistas = elemento == u"ans:coopMedica"_s || elemento == u"ans:coopOdontologica"_s ||
                               elemento == u"ans:autoGSemMantenedor"_s || elemento == u"ans:autoGComMantenedor"_s ||
                               (m == u"AUTOG"_s && s != u"AUTRH"_s);
    // The last term of the condition covers AUTOG with a segmentation that has no element name: it
    // is reported in step 6 and not asked for shareholders. AUTOG with AUTRH is the reverse of
    // step 5: exempt there, checked here. Insurers and unknown modalities are checked too.
    if (!semAcionistas) {
        TKVQueryPtr total = consulta(u"select pulverizado from acionista_total"_s + doTrimestre);
        // The tests form a chain. Without the row of totals only that is reported and the
        // shareholders are not counted. With the row, the absence of shareholders is an error only
        // if the capital is marked "Não"; "Sim" accepts an empty list.
        if (total->Eof())
            adicionar(kErro, u"Acionistas"_s, u"Não foi informado os totais para o(s) Acionista(s)."_s);
        else if (total->FieldByName(u"pulverizado"_s).toString() == u"Não"_s &&
                 contar(u"select count(*) as total from acionista"_s + doTrimestre) == 0)
            adicionar(kErro,
                      u"Acionistas"_s,
                      u"Não foi(ram) informado(s) os Acionista(s). Caso, a operadora não possua acionistas você deverá"
                      u" alterar o campo Pulverizado para Sim em XML - Cadastral/Acionistas"_s);
    }

    // 8. Controlled companies.
    {
        TKVQueryPtr c = consulta(u"select cpf_cnpj, nome from controlada"_s + doTrimestre);
        // An empty result gives one warning for the whole section, and the loop below then ends at
        // once because the query is already at its end.
        if (c->Eof())
            adicionar(kAviso, u"Controladas"_s, u"Não foi informado o quadro Controladas."_s);
        TControladaBLL bll;
        for (; !c->Eof(); c->Next()) {
            const QString nome = c->FieldByName(u"nome"_s).toString();
            // Each invalid name gives its own finding, with cpf_cnpj as the key of the company
            // concerned.
            if (!bll.ValidarNome(nome))
                adicionar(kErro,
                          u"Controlada"_s,
                          u"O campo \"Nome\" contém caracteres Inválidos. Os valores permitidos são letras de A..Z, os"
                          u" números de 0..9, as letras acentuadas áÁãÃâÂéÉêÊíÍóÓõÕôÔúÚçÇ e  e os símbolos:  \"-(traço)"
                          u" .(ponto) ,(vírgula) /(barra)  Nome: "_s +
                              nome,
                          c->FieldByName(u"cpf_cnpj"_s).toString());
        }
    }
    KVUserInterface::Current().ProcessMessages();

    // 9. Branches.
    if (contar(u"select count(*) as total from dependencia"_s + doTrimestre) == 0)
        adicionar(kAviso, u"Dependências"_s, u"Não foi informado o quadro Dependências."_s);
    return true;
}
