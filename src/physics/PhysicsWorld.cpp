// PhysicsWorld: the Box2D world behind the engine's units and handles. Bodies and joints live
// in slots whose generation a handle must match; Box2D's listeners record contacts into a list
// handed over after the step, and tell when a joint goes with its body.
#include "pinewhistle/physics/PhysicsWorld.h"

#include "physics/PhysicsDebugDraw.h"
#include "physics/ShapeBuilder.h"
#include "pinewhistle/collision/SolidOutline.h"
#include "pinewhistle/components/TransformComponent.h"

#include <box2d/box2d.h>

#include <SDL3/SDL_log.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace pinewhistle {

namespace {

// Solver passes in each step. More of them make stacks and joints firmer, at a higher cost per
// step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Angles are multiplied by this on the way into Box2D and divided by it on the way out: 90 degrees
// is about 1.571 radians.
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

void Refuse(const char* what, const std::string& why)
{
    SDL_Log("Physics: %s refused: %s", what, why.c_str());
}

bool Finite(float value)
{
    return std::isfinite(value);
}

bool Finite(SDL_FPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Dynamic leaves the switch and shares the last return with any value outside the enumerators, so
// every path gives a type.
b2BodyType ToBox2D(BodyType type)
{
    switch (type) {
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

// What a slot holds: a body or a joint, the generation its handle must match.
template <typename Thing> struct Slot {
    Thing* thing = nullptr;
    // Raised each time the slot is freed, so handles given out before then stop matching.
    std::uint32_t generation = 1;
};

} // namespace

// The state behind PhysicsWorld, and also the listener Box2D calls, so that the callbacks can
// reach the slots directly. A body or joint carries its slot index in its user data, which leads
// from a Box2D pointer back to a handle.
struct PhysicsWorld::Impl : public b2ContactListener, public b2DestructionListener {
    struct BodySlot : Slot<b2Body> {
        // Not owned. Step writes through it, so the transform must stay where it is until it is
        // unbound or the body is destroyed.
        TransformComponent* bound = nullptr;
        // Position in metres before the latest step, the starting point for
        // GetInterpolatedPosition.
        b2Vec2 previous{0.0f, 0.0f};
    };

    // The starting gravity goes to Box2D unconverted, so it is in metres per second squared, while
    // SetGravity takes pixels.
    explicit Impl(float pixelsPerMetre)
        : scale(pixelsPerMetre), shapes(pixelsPerMetre), world(b2Vec2(0.0f, kEarthGravity))
    {
        // Box2D keeps this address. Impl sits behind a pointer in PhysicsWorld, so the address
        // does not change while the world lives.
        world.SetContactListener(this);
        world.SetDestructionListener(this);
    }

    // The index is checked before the slot is read. If the body of handle {3, 1} is destroyed,
    // slot 3 moves to generation 2, and the old handle finds nothing even after another body takes
    // the slot.
    b2Body* Find(BodyHandle handle) const
    {
        if (handle.index >= bodies.size() || bodies[handle.index].generation != handle.generation) {
            return nullptr;
        }
        return bodies[handle.index].thing;
    }
    b2Joint* Find(JointHandle handle) const
    {
        if (handle.index >= joints.size() || joints[handle.index].generation != handle.generation) {
            return nullptr;
        }
        return joints[handle.index].thing;
    }
    // Takes the generation the slot has now, so it is right only while the body still occupies its
    // slot. DestroyBody relies on this and raises the generation last.
    BodyHandle HandleOf(b2Body* body) const
    {
        const auto index = static_cast<std::uint32_t>(body->GetUserData().pointer);
        return {index, bodies[index].generation};
    }

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }
    // Handles and tags are copied out instead of pointers, because the bodies may be gone when the
    // event is read. The event counts as a sensor contact if either fixture is a sensor.
    void Record(b2Contact* contact, bool began)
    {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        incoming.push_back({began, a->IsSensor() || b->IsSensor(), HandleOf(a->GetBody()),
                            HandleOf(b->GetBody()),
                            static_cast<std::uint32_t>(a->GetUserData().pointer),
                            static_cast<std::uint32_t>(b->GetUserData().pointer)});
    }
    // A joint destroyed with its body: its slot is freed, so that its handle dies too.
    void SayGoodbye(b2Joint* joint) override
    {
        FreeJoint(static_cast<std::uint32_t>(joint->GetUserData().pointer));
    }
    // Fixtures have no slots or handles, so nothing has to be freed for them.
    void SayGoodbye(b2Fixture*) override {}

    // A free slot (the one freed last, so that the same calls reuse the same slots) or a new one.
    template <typename SlotType>
    static std::uint32_t Take(std::vector<SlotType>& slots, std::vector<std::uint32_t>& free)
    {
        if (!free.empty()) {
            const std::uint32_t index = free.back();
            free.pop_back();
            return index;
        }
        // Growing the vector can move its slots, so a reference to a slot must be taken after this
        // call, as CreateBody does.
        slots.emplace_back();
        return static_cast<std::uint32_t>(slots.size() - 1);
    }
    // Must run once for each joint: an index put twice in the free list would be given to two
    // joints. SayGoodbye calls it for joints that go with a body, DestroyJoint for those removed
    // by handle.
    void FreeJoint(std::uint32_t index)
    {
        joints[index].thing = nullptr;
        ++joints[index].generation;
        freeJoints.push_back(index);
    }

    // The last stage of every shape method. The shape need only live for the call, since Box2D
    // clones it into the fixture.
    bool AddFixture(BodyHandle handle, const b2Shape& shape, const ShapeOptions& options,
                    const char* what)
    {
        b2Body* body = Find(handle);
        if (body == nullptr) {
            Refuse(what, "the body is not alive");
            return false;
        }
        // The finite checks are needed beside the comparisons, because NaN < 0 is false and would
        // pass.
        if (!Finite(options.density) || options.density < 0.0f || !Finite(options.friction) ||
            options.friction < 0.0f || !Finite(options.restitution) || options.restitution < 0.0f) {
            Refuse(what, "density, friction and restitution must be finite numbers, 0 or more");
            return false;
        }
        b2FixtureDef def;
        def.shape = &shape;
        def.density = options.density;
        def.friction = options.friction;
        def.restitution = options.restitution;
        def.isSensor = options.sensor;
        def.filter.categoryBits = options.category;
        def.filter.maskBits = options.mask;
        // The tag comes back in contact events and ray hits, which tells apart several shapes on
        // one body.
        def.userData.pointer = options.tag;
        body->CreateFixture(&def);
        return true;
    }

    // Callers pass null for a body that is not alive, and it is refused here. A slot is taken only
    // after the check, so a refusal uses none up.
    JointHandle AddJoint(b2JointDef& def, b2Body* a, b2Body* b, const char* what)
    {
        if (a == nullptr || b == nullptr || a == b) {
            Refuse(what, "it needs two different live bodies");
            return {};
        }
        const std::uint32_t index = Take(joints, freeJoints);
        // Set before CreateJoint, which copies it into the joint; SayGoodbye later reads it to
        // find the slot.
        def.userData.pointer = index;
        joints[index].thing = world.CreateJoint(&def);
        return {index, joints[index].generation};
    }

    // Used for velocities, forces and gravity as well as lengths, as these all scale the same way.
    // At 50 pixels per metre, {100, 50} becomes {2, 1}.
    b2Vec2 Metres(SDL_FPoint p) const { return {p.x / scale, p.y / scale}; }
    SDL_FPoint Pixels(b2Vec2 v) const { return {v.x * scale, v.y * scale}; }

    float scale;
    ShapeBuilder shapes;
    // Declared before the slot vectors and so destroyed after them. A listener call during its
    // destruction would reach vectors that no longer exist.
    b2World world;
    // Slots are never erased, only marked free and reused, so an index keeps its meaning for the
    // life of the world.
    std::vector<BodySlot> bodies;
    std::vector<std::uint32_t> freeBodies;
    // Kept apart because bodies.size() also counts free slots.
    std::size_t bodyCount = 0;
    std::vector<Slot<b2Joint>> joints;
    std::vector<std::uint32_t> freeJoints;
    // Recorded while Box2D runs; handed over as events after the step.
    std::vector<ContactEvent> incoming;
    // The events of the last completed step. They stay readable until the next one replaces them.
    std::vector<ContactEvent> events;
    std::function<void(const ContactEvent&)> callback;
};

// The scale is a divisor in Metres, so zero, a negative number, NaN or infinity is replaced by the
// default.
PhysicsWorld::PhysicsWorld(float pixelsPerMetre)
    : impl(std::make_unique<Impl>(std::isfinite(pixelsPerMetre) && pixelsPerMetre > 0.0f
                                      ? pixelsPerMetre
                                      : kDefaultPixelsPerMetre))
{}

// The listeners are detached first: Box2D's world tells them of every joint it destroys.
PhysicsWorld::~PhysicsWorld()
{
    impl->world.SetDestructionListener(nullptr);
    impl->world.SetContactListener(nullptr);
}

float PhysicsWorld::GetPixelsPerMetre() const
{
    return impl->scale;
}

// Given in pixels per second squared: at 50 pixels per metre, {0, 500} becomes 10 metres per
// second squared.
void PhysicsWorld::SetGravity(SDL_FPoint gravity)
{
    if (!Finite(gravity)) {
        Refuse("gravity", "it is no finite number");
        return;
    }
    impl->world.SetGravity(impl->Metres(gravity));
}

SDL_FPoint PhysicsWorld::GetGravity() const
{
    return impl->Pixels(impl->world.GetGravity());
}

// Everything is checked before a slot is taken, so a refused body leaves the world and the free
// list as they were.
BodyHandle PhysicsWorld::CreateBody(const BodyOptions& options)
{
    std::string why;
    const std::optional<b2Vec2> position = impl->shapes.Point(options.position, why);
    if (!position) {
        Refuse("body", why);
        return {};
    }
    // Only damping must not be negative. A negative gravity scale is allowed and makes the body
    // fall against gravity.
    if (!Finite(options.rotation) || !Finite(options.velocity) ||
        !Finite(options.angularVelocity) || !Finite(options.linearDamping) ||
        !Finite(options.angularDamping) || !Finite(options.gravityScale) ||
        options.linearDamping < 0.0f || options.angularDamping < 0.0f) {
        Refuse("body", "a rotation, velocity, damping or gravity scale is no finite number (or a "
                       "damping is negative)");
        return {};
    }
    b2BodyDef def;
    def.type = ToBox2D(options.type);
    def.position = *position;
    def.angle = options.rotation * kRadiansPerDegree;
    def.linearVelocity = impl->Metres(options.velocity);
    def.angularVelocity = options.angularVelocity * kRadiansPerDegree;
    def.linearDamping = options.linearDamping;
    def.angularDamping = options.angularDamping;
    def.gravityScale = options.gravityScale;
    def.fixedRotation = options.fixedRotation;
    def.bullet = options.bullet;
    def.allowSleep = options.allowSleep;
    // Taken before the body exists, because the index has to be in the definition Box2D copies
    // from.
    const std::uint32_t index = Impl::Take(impl->bodies, impl->freeBodies);
    def.userData.pointer = index;
    Impl::BodySlot& slot = impl->bodies[index];
    slot.thing = impl->world.CreateBody(&def);
    slot.bound = nullptr;
    // Without this, interpolating before the first step would start from where the slot's former
    // body was.
    slot.previous = *position;
    ++impl->bodyCount;
    // The generation was already raised when the slot was last freed, so it needs no change here.
    return {index, slot.generation};
}

void PhysicsWorld::DestroyBody(BodyHandle body)
{
    b2Body* found = impl->Find(body);
    if (found == nullptr) {
        return;
    }
    // Goes before the slot is changed: Box2D calls EndContact and SayGoodbye from inside, and the
    // ended contacts must be recorded with the handle the caller knows. By the time they are
    // delivered, that handle is no longer alive.
    impl->world.DestroyBody(found);
    Impl::BodySlot& slot = impl->bodies[body.index];
    slot.thing = nullptr;
    slot.bound = nullptr;
    ++slot.generation;
    impl->freeBodies.push_back(body.index);
    --impl->bodyCount;
}

bool PhysicsWorld::IsAlive(BodyHandle body) const
{
    return impl->Find(body) != nullptr;
}

std::size_t PhysicsWorld::BodyCount() const
{
    return impl->bodyCount;
}

// The pattern of the single-shape methods: ShapeBuilder makes the shape or gives a reason, then
// AddFixture checks the body and the options. A false result means that nothing was added.
bool PhysicsWorld::AddBox(BodyHandle body, float width, float height, const ShapeOptions& options,
                          SDL_FPoint offset, float angle)
{
    std::string why;
    const std::optional<b2PolygonShape> box = impl->shapes.Box(width, height, offset, angle, why);
    if (!box) {
        Refuse("box", why);
        return false;
    }
    return impl->AddFixture(body, *box, options, "box");
}

bool PhysicsWorld::AddCircle(BodyHandle body, float radius, const ShapeOptions& options,
                             SDL_FPoint offset)
{
    std::string why;
    const std::optional<b2CircleShape> circle = impl->shapes.Circle(radius, offset, why);
    if (!circle) {
        Refuse("circle", why);
        return false;
    }
    return impl->AddFixture(body, *circle, options, "circle");
}

bool PhysicsWorld::AddPolygon(BodyHandle body, const ConvexPolygon& polygon,
                              const ShapeOptions& options)
{
    std::string why;
    const std::optional<b2PolygonShape> shape = impl->shapes.Polygon(polygon, why);
    if (!shape) {
        Refuse("polygon", why);
        return false;
    }
    return impl->AddFixture(body, *shape, options, "polygon");
}

bool PhysicsWorld::AddEdge(BodyHandle body, const Segment& edge, const ShapeOptions& options)
{
    std::string why;
    const std::optional<b2EdgeShape> shape = impl->shapes.Edge(edge, why);
    if (!shape) {
        Refuse("edge", why);
        return false;
    }
    return impl->AddFixture(body, *shape, options, "edge");
}

bool PhysicsWorld::AddChain(BodyHandle body, std::span<const SDL_FPoint> points, bool loop,
                            const ShapeOptions& options)
{
    std::string why;
    // Filled in place instead of returned, since a chain shape owns its vertex array and a plain
    // copy would share it.
    b2ChainShape chain;
    if (!impl->shapes.Chain(points, loop, chain, why)) {
        Refuse("chain", why);
        return false;
    }
    return impl->AddFixture(body, chain, options, "chain");
}

bool PhysicsWorld::AddSolidGrid(BodyHandle body, const SolidGrid& grid, const ShapeOptions& options)
{
    const std::vector<std::vector<SDL_FPoint>> loops = OutlineSolidCells(grid);
    // All are checked before any is added, so that a refusal adds nothing.
    std::vector<b2ChainShape> chains(loops.size());
    // The vector has its full size from the start, so no chain is copied by growth. With no loops,
    // nothing is added and the result is true.
    for (std::size_t i = 0; i < loops.size(); ++i) {
        std::string why;
        if (!impl->shapes.Chain(loops[i], true, chains[i], why)) {
            Refuse("solid grid", why);
            return false;
        }
    }
    // Body and options are the same for each chain, so AddFixture refuses the first one or none,
    // and a grid is not left half added.
    for (const b2ChainShape& chain : chains) {
        if (!impl->AddFixture(body, chain, options, "solid grid")) {
            return false;
        }
    }
    return true;
}

// Saves the old positions, runs Box2D, publishes the contacts, updates the bound transforms and
// then calls back. In that order, the callback sees transforms and events of the same step.
void PhysicsWorld::Step(float seconds)
{
    // A refused step changes nothing: the events and previous positions of the last one remain.
    if (!Finite(seconds) || !(seconds > 0.0f)) {
        Refuse("step", std::to_string(seconds) + " seconds is not a positive finite time");
        return;
    }
    for (Impl::BodySlot& slot : impl->bodies) {
        if (slot.thing != nullptr) {
            slot.previous = slot.thing->GetPosition();
        }
    }
    // BeginContact and EndContact run inside this call, while Box2D has the world locked against
    // creating or destroying bodies; that is why Record only makes notes.
    impl->world.Step(seconds, kVelocityIterations, kPositionIterations);
    // The list also holds contacts ended by DestroyBody since the last step. Swapping hands it
    // over without copying, and both vectors keep their memory for later steps.
    impl->events.swap(impl->incoming);
    impl->incoming.clear();
    for (std::size_t i = 0; i < impl->bodies.size(); ++i) {
        const Impl::BodySlot& slot = impl->bodies[i];
        // Bind sets the pointer only for a live body and DestroyBody clears it, so the handle made
        // below is a valid one. The transform gets the stepped position, not an interpolated one.
        if (slot.bound != nullptr) {
            const BodyHandle handle{static_cast<std::uint32_t>(i), slot.generation};
            slot.bound->x = GetPosition(handle).x;
            slot.bound->y = GetPosition(handle).y;
            slot.bound->rotation = GetRotation(handle);
        }
    }
    // The callback must not call Step, which would swap the list being walked, nor replace the
    // callback while it runs. An event's handle may already be dead if an earlier event's callback
    // destroyed the body.
    if (impl->callback) {
        // The callback may destroy bodies, whose ended contacts go to the next step's list.
        for (const ContactEvent& event : impl->events) {
            impl->callback(event);
        }
    }
}

// A view, not a copy: it holds only until the next successful Step.
std::span<const ContactEvent> PhysicsWorld::GetContactEvents() const
{
    return impl->events;
}

// An empty function turns the calls off; the events can still be read with GetContactEvents.
void PhysicsWorld::SetContactCallback(std::function<void(const ContactEvent&)> callback)
{
    impl->callback = std::move(callback);
}

// A dead handle gives {0, 0}, which a live body can also have; IsAlive tells them apart.
SDL_FPoint PhysicsWorld::GetPosition(BodyHandle body) const
{
    const b2Body* found = impl->Find(body);
    return found == nullptr ? SDL_FPoint{0.0f, 0.0f} : impl->Pixels(found->GetPosition());
}

// In degrees and not wrapped: a body that has made two full turns reads 720.
float PhysicsWorld::GetRotation(BodyHandle body) const
{
    const b2Body* found = impl->Find(body);
    return found == nullptr ? 0.0f : found->GetAngle() / kRadiansPerDegree;
}

SDL_FPoint PhysicsWorld::GetInterpolatedPosition(BodyHandle body, float alpha) const
{
    const b2Body* found = impl->Find(body);
    if (found == nullptr || !Finite(alpha)) {
        return GetPosition(body);
    }
    const b2Vec2 previous = impl->bodies[body.index].previous;
    const b2Vec2 now = found->GetPosition();
    // Alpha 0 gives the position before the last step and 1 the present one. From 2 m to 3 m,
    // alpha 0.25 gives 2.25 m, or 112.5 pixels at 50 per metre. Alpha is not clamped, so a value
    // above 1 runs ahead of the body.
    return impl->Pixels(previous + alpha * (now - previous));
}

void PhysicsWorld::SetTransform(BodyHandle body, SDL_FPoint position, float rotation)
{
    b2Body* found = impl->Find(body);
    std::string why;
    const std::optional<b2Vec2> metres = impl->shapes.Point(position, why);
    // A dead handle is passed over in silence, so the refusal below is logged only for live
    // bodies.
    if (found == nullptr) {
        return;
    }
    if (!metres || !Finite(rotation)) {
        Refuse("transform", metres ? "the rotation is no finite number" : why);
        return;
    }
    found->SetTransform(*metres, rotation * kRadiansPerDegree);
    // Moved along with the body, so that interpolation does not draw it sliding from the old place
    // to the new. A bound transform follows at the next Step.
    impl->bodies[body.index].previous = *metres;
}

SDL_FPoint PhysicsWorld::GetVelocity(BodyHandle body) const
{
    const b2Body* found = impl->Find(body);
    return found == nullptr ? SDL_FPoint{0.0f, 0.0f} : impl->Pixels(found->GetLinearVelocity());
}

void PhysicsWorld::SetVelocity(BodyHandle body, SDL_FPoint velocity)
{
    b2Body* found = impl->Find(body);
    if (found == nullptr) {
        return;
    }
    if (!Finite(velocity)) {
        Refuse("velocity", "it is no finite number");
        return;
    }
    // Box2D ignores this for a static body, and wakes a sleeping one if the velocity is not zero.
    found->SetLinearVelocity(impl->Metres(velocity));
}

void PhysicsWorld::SetAngularVelocity(BodyHandle body, float degreesPerSecond)
{
    b2Body* found = impl->Find(body);
    if (found == nullptr) {
        return;
    }
    if (!Finite(degreesPerSecond)) {
        Refuse("angular velocity", "it is no finite number");
        return;
    }
    // 360 degrees per second becomes 2 pi radians per second, one full turn each second.
    found->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void PhysicsWorld::ApplyForce(BodyHandle body, SDL_FPoint force)
{
    b2Body* found = impl->Find(body);
    if (found == nullptr) {
        return;
    }
    if (!Finite(force)) {
        Refuse("force", "it is no finite number");
        return;
    }
    // A force of 500 at 50 pixels per metre is 10 newtons; on a mass of 2 that gives 5 metres, or
    // 250 pixels, per second squared. Box2D clears forces after a step, so a lasting push must be
    // applied before each one. The true wakes a sleeping body.
    found->ApplyForceToCenter(impl->Metres(force), true);
}

void PhysicsWorld::ApplyImpulse(BodyHandle body, SDL_FPoint impulse)
{
    b2Body* found = impl->Find(body);
    if (found == nullptr) {
        return;
    }
    if (!Finite(impulse)) {
        Refuse("impulse", "it is no finite number");
        return;
    }
    // Changes the velocity at once, whatever the step length: 100 on a mass of 2 adds 50 pixels
    // per second.
    found->ApplyLinearImpulseToCenter(impl->Metres(impulse), true);
}

// Mass comes from density times area in square metres: 100 by 50 pixels at 50 per metre is 2
// square metres, so density 1 gives mass 2. Static and kinematic bodies give 0, as does a dead
// handle.
float PhysicsWorld::GetMass(BodyHandle body) const
{
    const b2Body* found = impl->Find(body);
    return found == nullptr ? 0.0f : found->GetMass();
}

bool PhysicsWorld::IsAwake(BodyHandle body) const
{
    const b2Body* found = impl->Find(body);
    return found != nullptr && found->IsAwake();
}

// Null unbinds, and a new transform takes the place of the old one. The values are copied at once,
// so the transform is right before the first step; with a dead handle it is left untouched.
void PhysicsWorld::Bind(BodyHandle body, TransformComponent* transform)
{
    if (impl->Find(body) == nullptr) {
        return;
    }
    impl->bodies[body.index].bound = transform;
    if (transform != nullptr) {
        transform->x = GetPosition(body).x;
        transform->y = GetPosition(body).y;
        transform->rotation = GetRotation(body);
    }
}

std::optional<PhysicsRayHit> PhysicsWorld::RayCast(SDL_FPoint from, SDL_FPoint to) const
{
    std::string why;
    const std::optional<b2Vec2> start = impl->shapes.Point(from, why);
    // The second point is tried only if the first was accepted, so the logged reason belongs to
    // the first point that failed.
    const std::optional<b2Vec2> end = start ? impl->shapes.Point(to, why) : std::nullopt;
    if (!end) {
        Refuse("ray cast", why);
        return std::nullopt;
    }
    // Box2D asserts on a ray of no length.
    if (b2DistanceSquared(*start, *end) <= 0.0f) {
        return std::nullopt;
    }
    // Box2D reports fixtures in no order of distance, and each return value tells it how to go on.
    struct Closest : b2RayCastCallback {
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override
        {
            if (fixture->IsSensor()) {
                // Skips this fixture and leaves the ray at its present length, so sensors neither
                // count as hits nor hide what is behind them.
                return -1.0f;
            }
            hit = fixture;
            hitPoint = point;
            hitNormal = normal;
            hitFraction = fraction;
            // Cuts the ray off at this hit. After a hit at 0.6 only nearer ones are reported, say
            // at 0.3, so the last one stored is the closest.
            return fraction;
        }
        b2Fixture* hit = nullptr;
        b2Vec2 hitPoint{0.0f, 0.0f};
        b2Vec2 hitNormal{0.0f, 0.0f};
        float hitFraction = 0.0f;
    } closest;
    impl->world.RayCast(&closest, *start, *end);
    if (closest.hit == nullptr) {
        return std::nullopt;
    }
    // The fraction is the same in either unit, so the pixel length gives the distance directly: a
    // ray spanning 300 by 400 is 500 long, and a hit at 0.25 is 125 pixels away.
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // The normal is a direction of length 1, so unlike the hit point it is not scaled.
    return PhysicsRayHit{impl->HandleOf(closest.hit->GetBody()),
                         static_cast<std::uint32_t>(closest.hit->GetUserData().pointer),
                         impl->Pixels(closest.hitPoint),
                         {closest.hitNormal.x, closest.hitNormal.y},
                         closest.hitFraction * length};
}

// Gives each body once, in the order first found. Sensors are included, unlike in RayCast.
std::vector<BodyHandle> PhysicsWorld::QueryRect(const SDL_FRect& rect) const
{
    std::string why;
    const std::optional<b2Vec2> low = impl->shapes.Point({rect.x, rect.y}, why);
    const std::optional<b2Vec2> high =
        low ? impl->shapes.Point({rect.x + rect.w, rect.y + rect.h}, why) : std::nullopt;
    // Written as !(w > 0) so that NaN is refused along with zero and negative sizes.
    if (!high || !(rect.w > 0.0f) || !(rect.h > 0.0f)) {
        Refuse("area query", high ? "the rectangle has no area" : why);
        return {};
    }
    // The broad phase gives every shape whose padded bounds meet the area; each is then tested
    // against the area's box exactly.
    struct Overlapping : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override
        {
            const b2Shape* shape = fixture->GetShape();
            const b2Transform& place = fixture->GetBody()->GetTransform();
            // A chain has one child for each edge, so all are tried until one overlaps.
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                // The area's corners are already in world metres, hence the identity transform;
                // the shape is placed by its body.
                if (b2TestOverlap(&area, 0, shape, child, identity, place)) {
                    found.push_back(fixture->GetBody());
                    break;
                }
            }
            // True keeps the query going; false would end it at this fixture.
            return true;
        }
        b2PolygonShape area;
        b2Transform identity;
        std::vector<b2Body*> found;
    } query;
    // SetAsBox wants half sizes and a centre. At 50 pixels per metre, {100, 50, 200, 100} has low
    // {2, 1} and high {6, 3}, so half is {2, 1} and the centre {4, 2}.
    const b2Vec2 half = 0.5f * (*high - *low);
    query.area.SetAsBox(half.x, half.y, *low + half, 0.0f);
    query.identity.SetIdentity();
    b2AABB bounds;
    bounds.lowerBound = *low;
    bounds.upperBound = *high;
    impl->world.QueryAABB(&query, bounds);
    std::vector<BodyHandle> bodies;
    for (b2Body* body : query.found) {
        const BodyHandle handle = impl->HandleOf(body);
        // A body can be found several times, through several fixtures or several edges of one
        // chain.
        if (std::find(bodies.begin(), bodies.end(), handle) == bodies.end()) {
            bodies.push_back(handle);
        }
    }
    return bodies;
}

JointHandle PhysicsWorld::AddRevoluteJoint(BodyHandle a, BodyHandle b,
                                           const RevoluteOptions& options)
{
    std::string why;
    const std::optional<b2Vec2> anchor = impl->shapes.Point(options.anchor, why);
    if (!anchor) {
        Refuse("revolute joint", why);
        return {};
    }
    // The limits are checked even when they are not enabled. Equal limits are accepted and hold
    // the joint at one angle.
    if (!Finite(options.lowerAngle) || !Finite(options.upperAngle) ||
        options.lowerAngle > options.upperAngle || !Finite(options.motorSpeed) ||
        !Finite(options.maxMotorTorque) || options.maxMotorTorque < 0.0f) {
        Refuse("revolute joint", "its limits must be finite and in order, its motor finite");
        return {};
    }
    b2Body* bodyA = impl->Find(a);
    b2Body* bodyB = impl->Find(b);
    b2RevoluteJointDef def;
    // Initialize reads both bodies, so it is skipped if one is missing, and AddJoint then refuses
    // the joint. It takes the present pose as angle 0, from which the limits are measured.
    if (bodyA != nullptr && bodyB != nullptr) {
        def.Initialize(bodyA, bodyB, *anchor);
    }
    def.enableLimit = options.limited;
    def.lowerAngle = options.lowerAngle * kRadiansPerDegree;
    def.upperAngle = options.upperAngle * kRadiansPerDegree;
    def.enableMotor = options.motor;
    def.motorSpeed = options.motorSpeed * kRadiansPerDegree;
    def.maxMotorTorque = options.maxMotorTorque;
    def.collideConnected = options.collideConnected;
    return impl->AddJoint(def, bodyA, bodyB, "revolute joint");
}

JointHandle PhysicsWorld::AddDistanceJoint(BodyHandle a, BodyHandle b,
                                           const DistanceOptions& options)
{
    std::string why;
    const std::optional<b2Vec2> anchorA = impl->shapes.Point(options.anchorA, why);
    const std::optional<b2Vec2> anchorB =
        anchorA ? impl->shapes.Point(options.anchorB, why) : std::nullopt;
    if (!anchorB) {
        Refuse("distance joint", why);
        return {};
    }
    // A length of 0 or less means not given, so the order is checked only when both are given.
    if (!Finite(options.minLength) || !Finite(options.maxLength) || !Finite(options.stiffness) ||
        !Finite(options.damping) || options.stiffness < 0.0f || options.damping < 0.0f ||
        (options.minLength > 0.0f && options.maxLength > 0.0f &&
         options.minLength > options.maxLength)) {
        Refuse("distance joint", "its lengths must be finite and in order, its spring finite");
        return {};
    }
    b2Body* bodyA = impl->Find(a);
    b2Body* bodyB = impl->Find(b);
    b2DistanceJointDef def;
    if (bodyA != nullptr && bodyB != nullptr) {
        // Sets length, minLength and maxLength all to the present distance between the anchors, so
        // without further options the joint acts as a rigid rod.
        def.Initialize(bodyA, bodyB, *anchorA, *anchorB);
    }
    if (options.minLength > 0.0f) {
        def.minLength = options.minLength / impl->scale;
    }
    if (options.maxLength > 0.0f) {
        def.maxLength = options.maxLength / impl->scale;
    }
    // Keeps the minimum from exceeding the maximum, which clamp requires. With anchors 100 pixels
    // apart at 50 per metre and only maxLength 60 given, the maximum is 1.2 and the minimum still
    // 2; both then become 1.2, and so does the length.
    def.minLength = std::min(def.minLength, def.maxLength);
    def.length = std::clamp(def.length, def.minLength, def.maxLength);
    // Stiffness and damping go to Box2D in its own units, without scaling. The spring acts only
    // where the limits leave room between them.
    def.stiffness = options.stiffness;
    def.damping = options.damping;
    def.collideConnected = options.collideConnected;
    return impl->AddJoint(def, bodyA, bodyB, "distance joint");
}

JointHandle PhysicsWorld::AddWeldJoint(BodyHandle a, BodyHandle b, const WeldOptions& options)
{
    std::string why;
    const std::optional<b2Vec2> anchor = impl->shapes.Point(options.anchor, why);
    if (!anchor) {
        Refuse("weld joint", why);
        return {};
    }
    b2Body* bodyA = impl->Find(a);
    b2Body* bodyB = impl->Find(b);
    b2WeldJointDef def;
    if (bodyA != nullptr && bodyB != nullptr) {
        // Stores the bodies' present relative angle, which the weld then holds; they should be in
        // place before this is called.
        def.Initialize(bodyA, bodyB, *anchor);
    }
    def.collideConnected = options.collideConnected;
    return impl->AddJoint(def, bodyA, bodyB, "weld joint");
}

void PhysicsWorld::DestroyJoint(JointHandle joint)
{
    b2Joint* found = impl->Find(joint);
    if (found == nullptr) {
        return;
    }
    // Box2D does not call SayGoodbye for a joint destroyed directly, so the slot is freed here.
    impl->world.DestroyJoint(found);
    impl->FreeJoint(joint.index);
}

bool PhysicsWorld::IsAlive(JointHandle joint) const
{
    return impl->Find(joint) != nullptr;
}

void PhysicsWorld::DebugDraw(Renderer& renderer) const
{
    PhysicsDebugDraw draw(renderer, impl->scale);
    impl->world.SetDebugDraw(&draw);
    impl->world.DebugDraw();
    // The world keeps the pointer it is given, so it is cleared before the local drawer goes out
    // of scope.
    impl->world.SetDebugDraw(nullptr);
}

} // namespace pinewhistle
