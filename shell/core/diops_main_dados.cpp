/*
 * Keeps the selected operator and quarter in the application variables, builds the header shown
 * for them and tells whether a section may be filled in. CarregarSelecaoAtual comes first: it
 * stores the two ids that LerCabecalho then reads to load the operator and publish its name, CNPJ
 * and trial-balance settings. AvisoQuadro stands apart from these variables: it takes operator and
 * quarter as arguments and checks them against a table of rules. Texts returned by
 * CarregarSelecaoAtual and AvisoQuadro are messages for the user, and an empty one means there is
 * no objection.
 */
#include "shell/core/diops_main_dados.h"

#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/zq_competencia_base.h"
#include "framework/system/kv_system_strings.h"

#include <functional>
#include <vector>

namespace DiopsMainDados {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

TKVApplication *application() { return TKVApplication::GetInstance(); }

// Gives an empty text for a variable that was not set, so callers need no check of their own.
QString appVar(QLatin1StringView name)
{
    return application()->HasVar(name) ? application()->GetVar(name).toString() : QString();
}

// One rule of availability of a section by the operator's modality.
struct TRegraQuadro {
    // The section the rule belongs to. Several rules may share one number, as 5 and 7 do.
    int enumID;
    // Returns true when the section must NOT be filled in, so a section reserved for one modality
    // needs the negated test.
    std::function<bool(TOperadoraDAL &, const QString &op, const QString &tri)> recusado;
    // Points to a string literal, which lives as long as the program; AvisoQuadro decodes it as
    // UTF-8.
    const char *aviso;
};

// The table is built on the first call and shared from then on, so callers get a reference and
// must not expect a fresh copy.
const std::vector<TRegraQuadro> &regrasQuadros()
{
    using D = TOperadoraDAL;
    // Order counts within one section: the first rule that refuses supplies the message. The rules
    // of 8, 21, 24, 27, 40 and 41 are negated because those sections are open to one kind of
    // operator only; the others name the kind that is shut out.
    static const std::vector<TRegraQuadro> regras = {
        // clang-format off
        {3, [](D &d, const QString &, const QString &) { return d.EAutoGestaoPorRH(); },
         "O quadro de Responsáveis NÃO deve ser preenchido por operadora na Modalidade de Autogestão por RH."},
        {5, [](D &d, const QString &, const QString &) { return d.ECooperativaMedicaOdontologica(); },
         "O quadro de Acionistas NÃO deve ser preenchido por operadora na Modalidade de Cooperativa Médica e "
         "Ondontológica."},
        {5,
         [](D &d, const QString &o, const QString &t) {
             // Either form of self-management, with or without a sponsor, is enough to refuse the
             // section.
             return d.EAutogestaoComMantenedor(o, t) || d.EAutogestaoSemMantenedor(o, t);
         },
         "O quadro de Acionistas NÃO deve ser preenchido por operadora na Modalidade de Autogestão com e sem "
         "Mantenedor."},
        {7,
         [](D &d, const QString &, const QString &t) {
             // The quarter is compared as text, which works because the year comes first and the
             // length is fixed: "201504" sorts before "201601" and passes, while "201601" itself
             // already falls under the rule. An empty quarter sorts first and passes too. For
             // earlier quarters the dal is not asked at all.
             return t.compare(QStringLiteral("201601")) >= 0 && d.EExclusivamenteOdontologica();
         },
         "Cobertura Assistencial - Este quadro, a partir de 2016, não deve ser preenchido por operadoras de "
         "Odontologia de "
         "Grupo e Cooperativa Odontólogica"},
        {7, [](D &d, const QString &o, const QString &t) { return d.EAdministradora(o, t); },
         "Cobertura Assistencial - Este quadro não deve ser preenchido por Administradoras"},
        {8, [](D &d, const QString &o, const QString &t) { return !d.EAdministradora(o, t); },
         "O quadro de Contratos Estipulados deve ser preenchido somente por Administradoras."},
        {9, [](D &d, const QString &o, const QString &t) { return d.EAdministradoraBeneficio(o, t); },
         "Segregação PESL - Este quadro não deve ser preenchido por Administradoras de Benefícios"},
        {20, [](D &d, const QString &o, const QString &t) { return d.EAdministradoraBeneficio(o, t); },
         "Intercâmbio Eventual - Este quadro não deve ser preenchido por Administradoras de Benefícios"},
        {21, [](D &d, const QString &o, const QString &t) { return !d.ECooperativa(o, t); },
         "O quadro de IN 20 - Cooperados, deve ser preenchido somente por Cooperativas."},
        {22, [](D &d, const QString &o, const QString &t) { return d.EAdministradora(o, t); },
         "O quadro Movimentação da Provisão de Eventos/Sinistros a Liquidar não deve ser preenchido por "
         "Administradora"},
        {23, [](D &d, const QString &o, const QString &t) { return d.EAdministradora(o, t); },
         "O quadro não deve ser preenchido por Administradora"},
        {24, [](D &d, const QString &o, const QString &t) { return !d.EAdministradora(o, t); },
         "O quadro Contraprestações a Repassar deve ser preenchido somente para Modalidade Administradora"},
        {27, [](D &d, const QString &, const QString &) { return !d.PodeUsarTabelaDePara(); },
         "Este quadro é usado somente por AUTOGESTÃO (exceto NPATR)."},
        {29,
         [](D &d, const QString &o, const QString &t) {
             // One of the two is enough, and the dental test runs only when the first one fails.
             return d.EAdministradora(o, t) || d.EExclusivamenteOdontologica();
         },
         "Este quadro não deve ser preenchido por operadoras na Modalidade de Administradora e Ondontológica."},
        {32, [](D &d, const QString &o, const QString &t) { return d.EAdministradoraBeneficio(o, t); },
         "Este quadro não deve ser preenchido por Administradora de Benefícios"},
        {40, [](D &d, const QString &o, const QString &t) { return !d.EAdministradoraBeneficio(o, t); },
         "Este quadro só deve ser preenchido por Administradoras de Benefícios"},
        {41, [](D &d, const QString &o, const QString &t) { return !d.EAdministradora(o, t); },
         "O quadro de Contratos Estipulados deve ser preenchido somente por Administradoras."},
        // clang-format on
    };
    return regras;
}

} // namespace

// Closes both messages of CarregarSelecaoAtual.
const QString AvisoSelecionar = QStringLiteral(
    "O formulário para selecionar a Operadora/Trimestre será aberto automaticamente.");

// Returns an empty text when the stored selection leads to an existing operator row, otherwise the
// message to show. The variables are set in either case, so they may hold a selection that does
// not exist.
QString CarregarSelecaoAtual()
{
    {
        // The inner block ends this query's life before the next ones are created.
        auto opcao = KVData::CreateQuery(QStringLiteral("select * from opcao where opcaoid = 1"),
                                         true,
                                         QStringLiteral("ler a operadora e o trimestre selecionados"));
        // Without the option row both variables become empty texts, which keeps an earlier
        // selection from lingering. The final query then looks for an empty operator and quarter.
        const bool existe = !opcao->Eof();
        application()->SetVar(KVAppVars::IdTrimestre,
                              existe ? opcao->FieldByName(QStringLiteral("id_trimestre")).toString() : QString());
        application()->SetVar(KVAppVars::IdOperadora,
                              existe ? opcao->FieldByName(QStringLiteral("id_operadora")).toString() : QString());
    }
    // Tells a database without operators apart from a selection that merely fails to match, since
    // each case has its own message.
    auto operadoras = KVData::CreateQuery(
        QStringLiteral("select id_operadora from operadora"), true, QStringLiteral("listar as operadoras"));
    if (operadoras->Eof())
        return QStringLiteral("Não existe nenhuma Operadora/Trimestre cadastrados para este banco de dados.") +
               kLineBreak + kLineBreak + AvisoSelecionar;
    // Created with the SQL alone, because the parameters have to be set before Open runs it.
    auto atual = KVData::CreateQuery(QStringLiteral(
        "select * from operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"));
    atual->SetParam(QStringLiteral("pid_operadora"), appVar(KVAppVars::IdOperadora));
    atual->SetParam(QStringLiteral("pid_trimestre"), appVar(KVAppVars::IdTrimestre));
    atual->Open(QStringLiteral("ler a operadora do trimestre atual"));
    if (!atual->Eof())
        return QString();
    return QStringLiteral("Não foi possível abrir o Trimestre \"") +
           TZQCompetenciaBase::MostrarFormatado(appVar(KVAppVars::IdTrimestre)) + QStringLiteral("\" da Operadora \"") +
           appVar(KVAppVars::IdOperadora) + QStringLiteral("\".") + kLineBreak + AvisoSelecionar;
}

// Relies on the variables set by CarregarSelecaoAtual, so that call has to come first. Besides
// returning the header it updates four application variables.
TCabecalho LerCabecalho()
{
    const QString op = appVar(KVAppVars::IdOperadora);
    const QString tri = appVar(KVAppVars::IdTrimestre);
    auto model = TOperadoraDAL().GetByRegistroANSTrimestre(op, tri);
    TCabecalho c;
    c.RegistroANS = KVString::FormatMask(model->AsString(QStringLiteral("id_operadora")), TFormatMask::fmRegistroANS);
    c.Nome = model->AsString(QStringLiteral("nome"));
    c.CNPJ = KVString::FormatMask(model->AsString(QStringLiteral("cpf_cnpj")), TFormatMask::fmCNPJ);
    c.Competencia = KVString::FormatMask(model->AsString(QStringLiteral("id_trimestre")), TFormatMask::fmTrimestre);
    // Looked up by the quarter alone, not by the operator.
    c.Normativa = TPlanoContaPeriodoDAL().GetPlanoContaDescricao(tri);
    // Swaps only the first "472" in the description: "RN 472" would print as "RN 528". Without a
    // match indexOf gives -1 and the text stays as read.
    const int i = c.Normativa.indexOf(QStringLiteral("472"));
    if (i >= 0)
        c.Normativa.replace(i, 3, QStringLiteral("528"));
    application()->SetVar(KVAppVars::NomeOperadora, c.Nome);
    // Stored as the record has it, without the mask that c.CNPJ carries for display.
    application()->SetVar(KVAppVars::CnpjOperadora, model->AsString(QStringLiteral("cpf_cnpj")));
    application()->SetVar(KVAppVars::DigitoBalancete, model->AsString(QStringLiteral("digito_balancete")));
    application()->SetVar(KVAppVars::OrigemBalancete, model->AsString(QStringLiteral("origem_balancete")));
    return c;
}

// Walks the rules in table order and returns the first message that applies. A section without a
// rule, such as 1, gives an empty text.
QString AvisoQuadro(TOperadoraDAL &dal, int EnumID, const QString &operadora, const QString &trimestre)
{
    // The number is compared first, so the dal is asked only about the section in question.
    for (const TRegraQuadro &regra : regrasQuadros())
        if (regra.enumID == EnumID && regra.recusado(dal, operadora, trimestre))
            return QString::fromUtf8(regra.aviso);
    return QString();
}

} // namespace DiopsMainDados
